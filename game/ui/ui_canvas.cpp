// Show and hide semantics of the menu screens.
#include "ui/ui_canvas.h"

#include "eng/core/object.h"
#include "eng/ui/rect_transform.h"

namespace game {
namespace {

// Pops before running: the callback may push another one for the next time.
void PopAndRun(std::vector<std::function<void()>>& stack) {
  if (stack.empty()) return;
  std::function<void()> action = std::move(stack.back());
  stack.pop_back();
  if (action) action();
}

}  // namespace

eng::RectTransform* UICanvas::Rect() {
  if (!rect_) rect_ = gameObject()->GetComponent<eng::RectTransform>();
  return rect_.Get();
}

void UICanvas::Show(bool isShown, bool /*isHideMain*/) {
  if (isShown == isShow) {
    if (isShow && isAutoSetSortingLayer) transform()->SetAsLastSibling();
    return;
  }
  isShow = isShown;
  if (isShown) {
    if (isAutoSetSortingLayer) transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    PopAndRun(actionOpen_);
    return;
  }
  PopAndRun(actionClose_);
  if (isDisableWhenClosed) {
    gameObject()->SetActive(false);
  } else if (isDestroyWhenClosed) {
    eng::Destroy(gameObject());
  }
}

void UICanvas::OnBackPressed() {
  Show(false, true);
}

void UICanvas::SetActionOpen(std::function<void()> action) {
  actionOpen_.push_back(std::move(action));
}
void UICanvas::SetActionClose(std::function<void()> action) {
  actionClose_.push_back(std::move(action));
}

}  // namespace game
