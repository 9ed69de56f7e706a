// UI image: simple, nine-sliced and filled sprite geometry.
//
// Geometry is built in draw space (origin top-left, y down); radial fills are worked out with y up
// about the fill centre and flipped at the end.
#include "eng/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "eng/core/object.h"
#include "eng/render/texture.h"
#include "eng/ui/rect_transform.h"

namespace eng {
namespace {

/// Maps a draw-space point of `area` to the sprite's texture coordinates.
struct UvMap {
  Rect area;
  Rect uv;
  Vec2 operator()(Vec2 p) const {
    const float u = area.width > 0.0f ? (p.x - area.x) / area.width : 0.0f;
    const float v = area.height > 0.0f ? (p.y - area.y) / area.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
  }
};

void PushQuad(std::vector<Vertex2D>& out, const Rect& r, const Rect& uv) {
  const Vertex2D a{r.Min(), uv.Min()};
  const Vertex2D b{{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}};
  const Vertex2D c{r.Max(), uv.Max()};
  const Vertex2D d{{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}};
  out.insert(out.end(), {a, b, c, a, c, d});
}

/// Where a ray from `c` (inside or on the edge of `box`, y up) along `dir` leaves the box.
Vec2 Exit(Vec2 c, Vec2 dir, const Rect& box) {
  float t = 1e30f;
  if (dir.x > 1e-6f) t = std::min(t, (box.x + box.width - c.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, (box.x - c.x) / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (box.y + box.height - c.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, (box.y - c.y) / dir.y);
  return c + dir * std::max(0.0f, t);
}

float Wrap360(float degrees) {
  const float w = std::fmod(degrees, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}

}  // namespace

void UIImage::SetFillAmount(float amount) {
  fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void UIImage::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!sprite_ || !rt) return;
  const Vec2 native = sprite_.TexelSize() / std::max(sprite_.pixelsPerUnit, 1e-6f);
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, native.x);
  rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, native.y);
}

eng::Rect UIImage::AspectRect(Vec2 size) const {
  const eng::Rect full{0.0f, 0.0f, size.x, size.y};
  const Vec2 texels = sprite_.TexelSize();
  if (!preserveAspect_ || texels.x <= 0.0f || texels.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f)
    return full;
  const float aspect = texels.x / texels.y;
  Vec2 fit = size;
  if (size.x / size.y > aspect) {
    fit.x = size.y * aspect;
  } else {
    fit.y = size.x / aspect;
  }
  const RectTransform* rt = GetRectTransform();
  const Vec2 pivot = rt ? rt->Pivot() : Vec2{0.5f};
  return {(size.x - fit.x) * pivot.x, (size.y - fit.y) * (1.0f - pivot.y), fit.x, fit.y};
}

void UIImage::BuildMesh(Vec2 size, std::vector<Vertex2D>& out) const {
  out.clear();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  switch (type_) {
    case ImageType::Sliced:
      if (sprite_.HasBorder()) {
        BuildSliced(size, out);
        return;
      }
      PushQuad(out, {0.0f, 0.0f, size.x, size.y}, sprite_.uv);
      return;
    case ImageType::Filled:
      BuildFilled(AspectRect(size), out);
      return;
    case ImageType::Simple:
      PushQuad(out, AspectRect(size), sprite_.uv);
      return;
  }
}

template <typename F>
void UIImage::ForEachSlice(Vec2 size, F&& emit) const {
  const float ppu = std::max(sprite_.pixelsPerUnit, 1e-6f);
  // Border in canvas units: left, bottom, right, top; shrunk together when the element is smaller.
  Vec4 b = sprite_.border / ppu;
  const float kx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
  const float ky = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
  b.x *= kx;
  b.z *= kx;
  b.y *= ky;
  b.w *= ky;
  const float xs[4] = {0.0f, b.x, size.x - b.z, size.x};
  const float ys[4] = {0.0f, b.w, size.y - b.y, size.y};
  const eng::Rect& uv = sprite_.uv;
  const Vec2 tex = sprite_.texture ? Vec2{static_cast<float>(sprite_.texture->Width()),
                                          static_cast<float>(sprite_.texture->Height())}
                                   : Vec2{1.0f};
  const float us[4] = {uv.x, uv.x + sprite_.border.x / tex.x, uv.x + uv.width - sprite_.border.z / tex.x,
                       uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + sprite_.border.w / tex.y, uv.y + uv.height - sprite_.border.y / tex.y,
                       uv.y + uv.height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter_) continue;
      const eng::Rect r{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (r.Empty()) continue;
      emit(r, eng::Rect{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]});
    }
  }
}

void UIImage::BuildSliced(Vec2 size, std::vector<Vertex2D>& out) const {
  ForEachSlice(size, [&](const eng::Rect& r, const eng::Rect& uv) { PushQuad(out, r, uv); });
}

void UIImage::BuildFilled(const eng::Rect& area, std::vector<Vertex2D>& out) const {
  const float f = fillAmount_;
  if (f <= 0.0f) return;
  const UvMap map{area, sprite_.uv};
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    eng::Rect r = area;
    const bool farSide = (fillOrigin_ & 1) == 1;  // Right, or Top
    if (fillMethod_ == FillMethod::Horizontal) {
      r.width = area.width * f;
      if (farSide) r.x = area.x + area.width - r.width;
    } else {
      r.height = area.height * f;
      if (!farSide) r.y = area.y + area.height - r.height;  // from the bottom (y down)
    }
    const Vec2 uv0 = map(r.Min());
    const Vec2 uv1 = map(r.Max());
    PushQuad(out, r, eng::Rect::FromMinMax(uv0, uv1));
    return;
  }
  // Radial fills with y up: the fan's centre, the angle it starts from and its full sweep.
  const eng::Rect box{0.0f, 0.0f, area.width, area.height};
  const float w = area.width;
  const float h = area.height;
  Vec2 centre{w * 0.5f, h * 0.5f};
  float start = 0.0f;
  float span = 360.0f;
  const int origin = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial360) {
    const float starts[4] = {-90.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
    start = starts[origin];
  } else if (fillMethod_ == FillMethod::Radial180) {
    const Vec2 centres[4] = {{w * 0.5f, 0.0f}, {0.0f, h * 0.5f}, {w * 0.5f, h}, {w, h * 0.5f}};
    const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
    centre = centres[origin];
    start = starts[origin];
    span = 180.0f;
  } else {
    const Vec2 corners[4] = {{0.0f, 0.0f}, {0.0f, h}, {w, h}, {w, 0.0f}};
    const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    centre = corners[origin];
    start = starts[origin];
    span = 90.0f;
  }
  // Clockwise sweeps down from the start; counter-clockwise fills the same range from its far end.
  float a0 = start;
  float a1 = start - span * f;
  if (!fillClockwise_) {
    a0 = span >= 360.0f ? start : start - span;
    a1 = a0 + span * f;
  }
  // Angles to visit: evenly spaced, plus the box corners so every fan edge lies on the boundary.
  std::vector<float> angles;
  const float sweep = a1 - a0;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 10.0f)));
  for (int i = 0; i <= steps; ++i)
    angles.push_back(a0 + sweep * static_cast<float>(i) / static_cast<float>(steps));
  for (Vec2 corner : {Vec2{0.0f, 0.0f}, Vec2{w, 0.0f}, Vec2{w, h}, Vec2{0.0f, h}}) {
    const Vec2 d = corner - centre;
    if (glm::length(d) < 1e-4f) continue;
    const float a = std::atan2(d.y, d.x) * kRad2Deg;
    // Bring the corner's angle into the sweep's range when it falls inside it.
    const float lo = std::min(a0, a1);
    const float rel = Wrap360(a - lo);
    if (rel > 0.0f && rel < std::fabs(sweep)) angles.push_back(lo + rel);
  }
  std::sort(angles.begin(), angles.end());
  const auto toDraw = [&](Vec2 p) { return Vec2{area.x + p.x, area.y + (h - p.y)}; };
  const Vec2 c = toDraw(centre);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const float r0 = angles[i] * kDeg2Rad;
    const float r1 = angles[i + 1] * kDeg2Rad;
    if (r1 - r0 < 1e-6f) continue;
    const Vec2 p0 = toDraw(Exit(centre, {std::cos(r0), std::sin(r0)}, box));
    const Vec2 p1 = toDraw(Exit(centre, {std::cos(r1), std::sin(r1)}, box));
    out.push_back({c, map(c)});
    out.push_back({p0, map(p0)});
    out.push_back({p1, map(p1)});
  }
}

void UIImage::Draw(UIDrawContext& ctx) {
  const Color color = DrawColor(ctx.alpha);
  if (color.a <= 0.0f) return;
  const bool radial = type_ == ImageType::Filled && fillMethod_ != FillMethod::Horizontal &&
                      fillMethod_ != FillMethod::Vertical;
  if (type_ == ImageType::Sliced && sprite_.HasBorder()) {
    ForEachSlice(ctx.size, [&](const eng::Rect& r, const eng::Rect& uv) {
      ctx.canvas.DrawQuad(r, uv, sprite_.texture, color, ctx.clip);
    });
    return;
  }
  BuildMesh(ctx.size, scratch_);
  if (!radial) {
    // One quad (simple, stretched slice or bar fill): its first and third corners span it.
    if (scratch_.size() == 6) {
      const eng::Rect r = eng::Rect::FromMinMax(scratch_[0].position, scratch_[2].position);
      const eng::Rect uv = eng::Rect::FromMinMax(scratch_[0].uv, scratch_[2].uv);
      ctx.canvas.DrawQuad(r, uv, sprite_.texture, color, ctx.clip);
    }
    return;
  }
  for (Vertex2D& v : scratch_) v.color = color;
  ctx.canvas.DrawTriangles(scratch_, sprite_.texture, ctx.clip);
}

}  // namespace eng
