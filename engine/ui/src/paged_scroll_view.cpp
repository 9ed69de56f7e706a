// Paged scroll view: drag tracking, page choice and the slide to the chosen page.
#include "eng/ui/paged_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/ui/rect_transform.h"

namespace eng {

// Shows a horizontal row of equally wide pages and slides to the one chosen. All movement goes
// through position_, the content's x offset, which is 0 at page 0 and minus one page width for
// each page after it. A drag writes it directly, the end of the drag picks a page through
// GoToPage, and Arrange advances the slide and places the content and pages. Arrange also records
// the page width that the drag code relies on.
int PagedScrollView::PageCount() const {
  const RectTransform* content = content_.Get();
  if (!content) return 0;
  int n = 0;
  for (const auto& child : content->GetObject()->Children()) {
    if (child->ActiveSelf() && child->GetComponent<RectTransform>()) ++n;
  }
  return n;
}

void PagedScrollView::SetPage(int index) {
  // Listeners hear only of real changes, not of a return to the same page.
  if (index == page_) return;
  page_ = index;
  onPageChanged.Invoke(page_);
}

void PagedScrollView::GoToPage(int index, bool animate) {
  // With no pages the last index is still 0, which keeps the clamp range valid.
  const int last = std::max(0, PageCount() - 1);
  SetPage(std::clamp(index, 0, last));
  if (animate && snapDuration > 0.0f) {
    sliding_ = true;
    // The slide starts from wherever the content is now. Its end is worked out in Arrange, so a
    // change of page width during the slide is followed.
    slideFrom_ = position_;
    slideTime_ = 0.0f;
  } else {
    sliding_ = false;
    position_ = -static_cast<float>(page_) * pageWidth_;
  }
}

void PagedScrollView::SetContentPosition(float position) {
  sliding_ = false;
  position_ = std::isfinite(position) ? position : 0.0f;
  const int last = std::max(0, PageCount() - 1);
  // Picks the nearest page: with pages 800 wide, position -1300 gives 1.625, so page 2.
  SetPage(std::clamp(static_cast<int>(std::lround(-position_ / PageWidth())), 0, last));
}

void PagedScrollView::OnBeginDrag(const PointerEventData& e) {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  dragging_ = true;
  sliding_ = false;
  dragStartPosition_ = position_;
  dragStartLocal_ = rt->WindowToLocal(e.pressPosition);
}

void PagedScrollView::OnDrag(const PointerEventData& e) {
  RectTransform* rt = GetRectTransform();
  if (!dragging_ || !rt) return;
  float p = dragStartPosition_ + (rt->WindowToLocal(e.position).x - dragStartLocal_.x);
  // Past either end the content follows the finger at half speed.
  const float minimum = -static_cast<float>(std::max(0, PageCount() - 1)) * pageWidth_;
  if (p > 0.0f) p *= 0.5f;
  // With three pages 400 wide the minimum is -800, so a finger asking for -900 moves the content
  // to -850.
  if (p < minimum) p = minimum + (p - minimum) * 0.5f;
  position_ = p;
}

void PagedScrollView::OnEndDrag(const PointerEventData& /*e*/) {
  if (!dragging_) return;
  dragging_ = false;
  // Distance from the current page's resting place. With a threshold of 0.2 and width 400, ending
  // more than 80 to the left picks the next page; a smaller move slides back to the same one.
  const float moved = position_ + static_cast<float>(page_) * pageWidth_;
  int target = page_;
  if (moved < -swipeThreshold * pageWidth_) target = page_ + 1;
  if (moved > swipeThreshold * pageWidth_) target = page_ - 1;
  GoToPage(target, true);
}

void PagedScrollView::Arrange(Vec2 size, float unscaledDt) {
  RectTransform* content = content_.Get();
  if (!content) return;
  pageWidth_ = size.x;
  const int count = PageCount();
  // Pages may have been removed or hidden since the last pass.
  if (page_ > std::max(0, count - 1)) SetPage(std::max(0, count - 1));
  const float rest = -static_cast<float>(page_) * pageWidth_;
  if (sliding_) {
    slideTime_ += unscaledDt;
    const float t = std::min(1.0f, slideTime_ / snapDuration);
    // Cubic ease-out, quick at first and slow at the end: halfway through the time, 0.875 of the
    // way is covered.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    position_ = slideFrom_ + (rest - slideFrom_) * eased;
    if (t >= 1.0f) sliding_ = false;
  } else if (!dragging_) {
    position_ = rest;
  }
  // Anchored to the parent's left edge over its full height, so a height delta of 0 means as tall
  // as the parent.
  content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  content->SetPivot({0.0f, 0.5f});
  content->SetSizeDelta({static_cast<float>(count) * size.x, 0.0f});
  content->SetAnchoredPosition({position_, 0.0f});
  int i = 0;
  for (const auto& child : content->GetObject()->Children()) {
    RectTransform* page = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
    // Skips the same children as PageCount, so hidden pages leave no gap and i matches the page
    // index.
    if (!page) continue;
    page->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    page->SetPivot({0.0f, 0.5f});
    page->SetSizeDelta({size.x, 0.0f});
    page->SetAnchoredPosition({static_cast<float>(i) * size.x, 0.0f});
    ++i;
  }
}

}  // namespace eng
