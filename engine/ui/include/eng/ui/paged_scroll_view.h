// Paged scroll view: a horizontal strip of pages the player swipes through, snapping to one page.
#pragma once

#include <string>

#include "eng/core/event.h"
#include "eng/core/handle.h"
#include "eng/ui/ui_component.h"

namespace eng {

class RectTransform;

/// The element is the viewport and clips what it shows; `Content` (a child) holds one child per
/// page. Each layout the pages are sized to the viewport and set side by side. A swipe past
/// `swipeThreshold` of a page width (or a fast flick) moves one page on; a shorter one springs
/// back. `onPageChanged` fires with the new page index as soon as a new page is chosen.
class PagedScrollView final : public UIComponent {
 public:
  std::string TypeName() const override { return "PagedScrollView"; }

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  /// Active children of the content.
  int PageCount() const;
  int CurrentPage() const { return page_; }
  /// Moves to page `index` (clamped), sliding or at once; fires onPageChanged when it changes.
  void GoToPage(int index, bool animate = true);
  /// The content's position in canvas units (0 = page 0 at the left edge; page n is at -n * width).
  float ContentPosition() const { return position_; }
  /// Puts the content at `position` at once (0 = the first page) and picks the nearest page.
  void SetContentPosition(float position);

  /// Fraction of a page width a drag must cover to turn the page (default 0.15).
  float swipeThreshold = 0.15f;
  /// Seconds (unscaled) of the slide to a page.
  float snapDuration = 0.25f;
  Event<int> onPageChanged;

  uint32_t PointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  /// Sizes and places the content and pages for a viewport of `size`, advancing the slide by
  /// `unscaledDt` (the UI system calls this each layout).
  void Arrange(Vec2 size, float unscaledDt);

 private:
  void SetPage(int index);
  float PageWidth() const { return pageWidth_ > 0.0f ? pageWidth_ : 1.0f; }

  Ref<RectTransform> content_;
  int page_ = 0;
  float position_ = 0.0f;
  float pageWidth_ = 0.0f;
  bool dragging_ = false;
  float dragStartPosition_ = 0.0f;
  Vec2 dragStartLocal_{0.0f};
  float dragStartTime_ = 0.0f;
  bool sliding_ = false;
  float slideFrom_ = 0.0f;
  float slideTime_ = 0.0f;
};

}  // namespace eng
