// Rect transform: anchors and pivot resolved against the parent's rectangle, kept in step with the
// object's Transform.
#include "eng/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "eng/core/object.h"
#include "eng/core/transform.h"

namespace eng {
namespace {

/// Translation * rotation (degrees, counter-clockwise with y up) * scale.
Mat3 Trs2D(Vec2 t, float degrees, Vec2 s) {
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r);
  const float n = std::sin(r);
  Mat3 m(1.0f);
  // glm stores columns: m[0] and m[1] are where the scaled x and y axes point after rotation, and
  // m[2] is the translation.
  m[0] = Vec3(c * s.x, n * s.x, 0.0f);
  m[1] = Vec3(-n * s.y, c * s.y, 0.0f);
  m[2] = Vec3(t, 1.0f);
  return m;
}

// A zero scale flattens the rectangle and leaves no inverse; callers then store a zero matrix
// instead.
bool Invertible(const Mat3& m) {
  return std::fabs(glm::determinant(m)) > 1e-12f;
}

}  // namespace

RectTransform::RectTransform() {
  SetCallbacks(0);
}

void RectTransform::OnEnable() {
  dirty_ = true;
}

// Takes over moves made directly on the Transform. If (100, 50) was written last and the Transform
// now reads (110, 50), the anchored x grows by 10, so the next layout keeps the move instead of
// undoing it.
void RectTransform::AdoptTransformMove() {
  if (!written_) return;
  const Vec3 now = GetTransform()->LocalPosition();
  const Vec2 moved = Vec2(now) - writtenLocal_;
  if (moved != Vec2(0.0f)) {
    anchoredPosition_ += moved;
    writtenLocal_ = Vec2(now);
  }
}

// Finds the pivot between the two anchor points and adds the offset. For a parent spanning 0 to
// 200, anchors 0.25 and 0.75, pivot 0.5 and offset 10, the anchors lie at 50 and 150 and the
// result is 110.
Vec2 RectTransform::PivotInParent(const Rect& parentRect) const {
  const Vec2 aMin = parentRect.Min() + anchorMin_ * parentRect.Size();
  const Vec2 aMax = parentRect.Min() + anchorMax_ * parentRect.Size();
  return aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
}

void RectTransform::Changed() {
  dirty_ = true;
  // Before the first layout parentRect_ is not known yet, and a root gets its place from the
  // canvas.
  if (!laidOut_ || root_) return;
  // Keep the Transform in step at once, so code reading positions right after a change sees it.
  const Vec2 p = PivotInParent(parentRect_);
  Transform* t = GetTransform();
  const Vec3 now = t->LocalPosition();
  if (Vec2(now) != p) t->SetLocalPosition({p.x, p.y, now.z});
  // Remembering our own write keeps AdoptTransformMove from taking it for an outside move.
  writtenLocal_ = p;
  written_ = true;
}

void RectTransform::Assign(Vec2& field, Vec2 value) {
  // Adopt first: an outside move may have changed the anchored position being compared.
  AdoptTransformMove();
  if (field == value) return;
  field = value;
  Changed();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  Assign(anchorMin_, v);
}
void RectTransform::SetAnchorMax(Vec2 v) {
  Assign(anchorMax_, v);
}
void RectTransform::SetPivot(Vec2 v) {
  Assign(pivot_, v);
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  Assign(anchoredPosition_, v);
}
void RectTransform::SetSizeDelta(Vec2 v) {
  Assign(sizeDelta_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Assign(anchorMin_, min);
  Assign(anchorMax_, max);
}

// Moves the lower-left corner and keeps the upper-right one still. With width 100, pivot 0.5 and a
// delta of 20, the width becomes 80 and the pivot moves by 10, so the right edge stays put.
void RectTransform::SetOffsetMin(Vec2 v) {
  AdoptTransformMove();
  const Vec2 delta = v - OffsetMin();
  sizeDelta_ -= delta;
  anchoredPosition_ += delta * (Vec2{1.0f} - pivot_);
  Changed();
}

// The mirror case: the lower-left corner stays, so the pivot moves by its own share of the growth.
void RectTransform::SetOffsetMax(Vec2 v) {
  AdoptTransformMove();
  const Vec2 delta = v - OffsetMax();
  sizeDelta_ += delta;
  anchoredPosition_ += delta * pivot_;
  Changed();
}

void RectTransform::Stretch(Vec4 insets) {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetOffsetMin({insets.x, insets.y});
  // Insets count inwards, while the upper offset counts outwards from the anchor, hence the minus
  // signs.
  SetOffsetMax({-insets.z, -insets.w});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  const float span = (anchorMax_[i] - anchorMin_[i]) * parentRect_.Size()[i];
  Vec2 delta = sizeDelta_;
  // The size delta is what the anchor span does not supply: a size of 300 over a span of 200 needs
  // 100. The span comes from the parent rectangle of the last layout.
  delta[i] = size - span;
  SetSizeDelta(delta);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  // With both anchors on one point the span is zero, so the size delta set below is the size
  // itself.
  SetAnchors(anchor, anchor);
  SetPivot(pivot);
  SetSizeDelta(size);
  SetAnchoredPosition(position);
}

// While changes are pending, works out the rectangle afresh through the parents without storing
// it, so dirty_ stays set until Resolve. The origin is the pivot: a centred pivot and size (100,
// 40) give (-50, -20, 100, 40).
Rect RectTransform::LocalRect() {
  if (!dirty_ || root_) return rect_;
  const Object* parent = GetObject()->Parent();
  RectTransform* up = parent ? parent->GetComponent<RectTransform>() : nullptr;
  const Rect parentRect = up ? up->LocalRect() : parentRect_;
  const Vec2 aMin = parentRect.Min() + anchorMin_ * parentRect.Size();
  const Vec2 aMax = parentRect.Min() + anchorMax_ * parentRect.Size();
  const Vec2 size = aMax - aMin + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The parent's rectangle and matrix are inputs, so parents must be resolved before their children.
// Outside moves are adopted first, since the position is computed from anchoredPosition_.
void RectTransform::Resolve(const Rect& parentRect, const Mat3& parentToWindow) {
  AdoptTransformMove();
  parentRect_ = parentRect;
  root_ = false;
  const Vec2 aMin = parentRect.Min() + anchorMin_ * parentRect.Size();
  const Vec2 aMax = parentRect.Min() + anchorMax_ * parentRect.Size();
  const Vec2 size = aMax - aMin + sizeDelta_;
  const Vec2 p = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
  rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

  Transform* t = GetTransform();
  const Vec3 now = t->LocalPosition();
  if (Vec2(now) != p) t->SetLocalPosition({p.x, p.y, now.z});
  writtenLocal_ = p;
  written_ = true;

  const Vec3 scale = t->LocalScale();
  const float degrees = t->LocalRotation() == kIdentity ? 0.0f : t->LocalEulerAngles().z;
  localToWindow_ = parentToWindow * Trs2D(p, degrees, {scale.x, scale.y});
  windowToLocal_ = Invertible(localToWindow_) ? glm::inverse(localToWindow_) : Mat3(0.0f);
  laidOut_ = true;
  dirty_ = false;
}

void RectTransform::ResolveAsRoot(Vec2 canvasSize, const Mat3& canvasToWindow) {
  root_ = true;
  rect_ = Rect{0.0f, 0.0f, canvasSize.x, canvasSize.y};
  parentRect_ = rect_;
  localToWindow_ = canvasToWindow;
  windowToLocal_ = Invertible(localToWindow_) ? glm::inverse(localToWindow_) : Mat3(0.0f);
  // The root's Transform is not written here, so its position must not be read back as an outside
  // move.
  written_ = false;
  laidOut_ = true;
  dirty_ = false;
}

// Gives the upright box around the four transformed corners, so for a rotated element it is larger
// than the element itself.
Rect RectTransform::WindowRect() const {
  Vec2 lo{1e30f};
  Vec2 hi{-1e30f};
  for (Vec2 c : {rect_.Min(), Vec2{rect_.x + rect_.width, rect_.y}, rect_.Max(),
                 Vec2{rect_.x, rect_.y + rect_.height}}) {
    const Vec2 w = Vec2(localToWindow_ * Vec3(c, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return Rect::FromMinMax(lo, hi);
}

// Goes from the lower-left corner to upper-left, upper-right and lower-right, through the
// Transform rather than the window matrix.
void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  const Vec2 corners[4] = {
      rect_.Min(), {rect_.x, rect_.y + rect_.height}, rect_.Max(), {rect_.x + rect_.width, rect_.y}};
  const Transform* t = GetTransform();
  for (int i = 0; i < 4; ++i) out[i] = Vec2(t->TransformPoint(Vec3(corners[i], 0.0f)));
}

Vec2 RectTransform::WindowToLocal(Vec2 windowPixel) const {
  return Vec2(windowToLocal_ * Vec3(windowPixel, 1.0f));
}

bool RectTransform::ContainsWindowPoint(Vec2 windowPixel) const {
  // A zero matrix would send every pixel to (0, 0), the pivot, which often lies inside the
  // rectangle, so a flattened element would seem hit everywhere.
  if (!laidOut_ || glm::determinant(windowToLocal_) == 0.0f) return false;
  const Vec2 p = WindowToLocal(windowPixel);
  return p.x >= rect_.x && p.y >= rect_.y && p.x <= rect_.x + rect_.width && p.y <= rect_.y + rect_.height;
}

}  // namespace eng
