// TrailRenderer: a ribbon left behind a moving object, facing the camera, fading over its lifetime.
#pragma once

#include <deque>
#include <memory>

#include "eng/core/color.h"
#include "eng/render/mesh.h"
#include "eng/render/render_component.h"

namespace eng {

class TrailRenderer final : public RenderComponent {
 public:
  TrailRenderer();
  std::string TypeName() const override { return "TrailRenderer"; }

  /// Seconds each point of the trail lasts, > 0.
  float Time() const { return time_; }
  void SetTime(float seconds);
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  /// Width at the object and at the tail, world units.
  void SetWidths(float start, float end);
  /// Colour at the object and at the tail (multiplies the material colour).
  void SetColors(const Color& start, const Color& end);
  /// While false no new points are added; the existing trail fades away.
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  /// A new point is added once the object has moved this far from the last one.
  void SetMinVertexDistance(float d) { minDistance_ = std::max(0.001f, d); }
  /// Removes every point.
  void Clear() { points_.clear(); }
  int PositionCount() const { return static_cast<int>(points_.size()); }

  Bounds WorldBounds() const override;
  void Collect(detail::DrawCollector& out) override;

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  float time_ = 0.5f;
  float startWidth_ = 0.2f;
  float endWidth_ = 0.0f;
  Color startColor_ = Color::White();
  Color endColor_ = Color(1, 1, 1, 0);
  bool emitting_ = true;
  float minDistance_ = 0.05f;
  std::deque<Point> points_;
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace eng
