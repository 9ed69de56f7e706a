// Rect transform: where a UI element sits inside its parent's rectangle (anchors, pivot, anchored
// position, size delta), in canvas units with y pointing up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/render/rect.h"

namespace eng {

class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Object;
class PagedScrollView;
class Selectable;

enum class RectAxis : uint8_t { Horizontal, Vertical };

/// Lives next to the object's Transform and drives its local position: after each layout the
/// Transform's local position is the pivot's place in the parent (canvas units), so world positions of
/// UI objects are screen pixels from the bottom-left corner. Anyone may still move the Transform (a
/// tween, a path); the next layout adopts the move into the anchored position. The Transform's
/// local scale (x, y) and its rotation about z scale and turn the element about its pivot.
///
/// Anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right). With both
/// anchors at one point the element's size is `sizeDelta`; with split anchors it stretches and
/// `sizeDelta` is added to the anchored span. `anchoredPosition` places the pivot relative to the
/// anchors' reference point (the anchors blended by the pivot). Values are taken as authored: no
/// clamping, so an anchored x of 145 pushes a right-anchored button off the screen.
class RectTransform final : public Component {
 public:
  RectTransform();
  std::string TypeName() const override { return "RectTransform"; }

  // [SECTION] Authored placement
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  /// Both anchors at one point.
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition_.y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition_.x, y}); }
  void SetSizeDelta(Vec2 v);
  /// Bottom-left corner relative to the anchors (anchoredPosition - sizeDelta * pivot).
  Vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  /// Top-right corner relative to the anchors.
  Vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2{1.0f} - pivot_); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  /// Anchors at the parent's corners with the given insets (left, bottom, right, top) in canvas units.
  void Stretch(Vec4 insets = Vec4{0.0f});
  /// Sets the size along one axis, keeping the anchors (the element's size, not its delta).
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  /// Anchors and pivot at one point of the parent (e.g. (0.5, 0.5) centre), anchored at `position`
  /// with size `size`.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

  // [SECTION] Results of the last layout
  /// The element's rectangle in its own space (origin at the pivot, y up), as of the last layout, or
  /// computed now from the parents when the element has not been laid out since a change.
  Rect LocalRect();
  /// Width and height in canvas units.
  Vec2 Size() { return LocalRect().Size(); }
  /// Axis-aligned bounds in window pixels (origin top-left, y down) as of the last layout.
  Rect WindowRect() const;
  /// The four corners in screen pixels from the bottom-left (y up): bottom-left, top-left, top-right,
  /// bottom-right, as of the last layout.
  void GetWorldCorners(Vec2 out[4]) const;
  /// A window pixel (origin top-left) in the element's own space (origin at the pivot, y up).
  Vec2 WindowToLocal(Vec2 windowPixel) const;
  /// Whether a window pixel falls inside the element's rectangle (rotation and scale included).
  bool ContainsWindowPoint(Vec2 windowPixel) const;
  /// Own space to window pixels, as of the last layout.
  const Mat3& LocalToWindow() const { return localToWindow_; }
  /// True once the element has been laid out.
  bool LaidOut() const { return laidOut_; }

  // [SECTION] Layout (the UI system)
  /// Computes the rectangle inside `parentRect` (the parent's own space) and moves the Transform.
  void Resolve(const Rect& parentRect, const Mat3& parentToWindow);
  /// For the canvas root: its space is the canvas itself, origin bottom-left.
  void ResolveAsRoot(Vec2 canvasSize, const Mat3& canvasToWindow);

 protected:
  void OnEnable() override;

 private:
  friend class UISystem;
  /// The UI parts found on this object, looked up again only when its components change.
  struct Parts {
    size_t count = SIZE_MAX;
    const Component* back = nullptr;
    Ref<Graphic> graphic;
    Ref<LayoutGroup> layout;
    Ref<PagedScrollView> scroll;
    Ref<CanvasGroup> group;
    Ref<Selectable> selectable;
    Ref<LayoutElement> element;
    bool mask = false;
    bool canvas = false;
  };
  /// The rect transforms of the children, by sibling index.
  struct Child {
    Ref<Object> object;
    Ref<RectTransform> rect;
    size_t componentCount = 0;
  };

  Vec2 PivotInParent(const Rect& parentRect) const;
  void Assign(Vec2& field, Vec2 value);
  void Changed();
  void AdoptTransformMove();

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};

  Rect parentRect_;
  Rect rect_;
  Mat3 localToWindow_{1.0f};
  Mat3 windowToLocal_{1.0f};
  Vec2 writtenLocal_{0.0f};
  bool written_ = false;
  bool laidOut_ = false;
  bool root_ = false;
  bool dirty_ = true;
  Parts parts_;
  std::vector<Child> children_;
};

}  // namespace eng
