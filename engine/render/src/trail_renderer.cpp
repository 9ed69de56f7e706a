// TrailRenderer: point history on game time and the camera-facing ribbon rebuilt each time it is drawn.
#include "eng/render/trail_renderer.h"

#include <algorithm>

#include "draw_list.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/render/canvas2d.h"

namespace eng {

// Keeps a queue of world positions with their birth times and draws them as a ribbon turned
// towards the camera. LateUpdate drops expired points from the front and adds one at the back once
// the object has moved minDistance_, so the queue runs from oldest to newest. Collect builds the
// mesh afresh from it, because the ribbon's sides depend on where the camera is.
TrailRenderer::TrailRenderer() : mesh_(Mesh::Create("trail", {}, {})) {
  SetCallbacks(kLateUpdate);
  auto m = Material::Create("Trail");
  m->SetLit(false);
  m->SetBlend(BlendMode::Alpha);
  m->SetDoubleSided(true);
  SetSharedMaterial(std::move(m));
  SetCastShadows(false);
  SetReceiveShadows(false);
}

void TrailRenderer::SetTime(float seconds) {
  // Kept above zero because Collect divides by it.
  time_ = std::max(0.001f, seconds);
}

void TrailRenderer::SetWidths(float start, float end) {
  startWidth_ = std::max(0.0f, start);
  endWidth_ = std::max(0.0f, end);
}

void TrailRenderer::SetColors(const Color& start, const Color& end) {
  startColor_ = start;
  endColor_ = end;
}

void TrailRenderer::LateUpdate() {
  const double now = eng::Time::CurrentTime();
  while (!points_.empty() && now - points_.front().born > time_) points_.pop_front();
  // Old points are dropped before this check, so a trail that has stopped emitting still fades
  // away.
  if (!emitting_) return;
  const Vec3 here = GetTransform()->Position();
  if (points_.empty() || Distance(points_.back().position, here) >= minDistance_)
    points_.push_back({here, now});
}

Bounds TrailRenderer::WorldBounds() const {
  if (points_.empty()) return {GetTransform()->Position(), Vec3(0.0f)};
  Vec3 lo = points_.front().position, hi = lo;
  for (const Point& p : points_) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
  }
  Bounds b = Bounds::FromMinMax(lo, hi);
  // The ribbon reaches half its width to either side, so adding the full larger width covers it
  // with room to spare.
  b.extents += Vec3(std::max(startWidth_, endWidth_));
  return b;
}

void TrailRenderer::Collect(detail::DrawCollector& out) {
  // The head follows the object between added points.
  std::vector<Vec3> path;
  std::vector<float> age;
  const double now = eng::Time::CurrentTime();
  for (const Point& p : points_) {
    path.push_back(p.position);
    age.push_back(static_cast<float>((now - p.born) / time_));
  }
  if (emitting_) {
    path.push_back(GetTransform()->Position());
    // Age 0 gives the head the start width and colour.
    age.push_back(0.0f);
  }
  if (path.size() < 2) return;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  for (size_t i = 0; i < path.size(); ++i) {
    // The direction runs from the previous point to the next, which evens out corners; at the two
    // ends the point itself stands in for the missing neighbour.
    const Vec3 along = Normalized(path[std::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1]);
    const Vec3 toCamera = Normalized(out.CameraPosition() - path[i]);
    Vec3 side = Normalized(Cross(along, toCamera));
    const float t = std::clamp(age[i], 0.0f, 1.0f);
    // t is the age as a share of the lifetime. With widths 2 and 0, t = 0.5 gives 0.5 * (2 - 1) =
    // 0.5 to each side.
    const float half = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t);
    const uint32_t color = PackColor(Lerp(startColor_, endColor_, t));
    const float u = static_cast<float>(i) / static_cast<float>(path.size() - 1);
    vertices.push_back({path[i] + side * half, toCamera, {u, 0}, color});
    vertices.push_back({path[i] - side * half, toCamera, {u, 1}, color});
    if (i > 0) {
      // Each point adds two vertices, so a is the first vertex of the previous pair. For i = 3, a
      // is 4, and triangles 4-6-5 and 5-6-7 join the pairs.
      const uint32_t a = static_cast<uint32_t>(2 * i - 2);
      for (uint32_t k : {a, a + 2, a + 1, a + 1, a + 2, a + 3}) indices.push_back(k);
    }
  }
  mesh_->SetData(std::move(vertices), std::move(indices));
  detail::Surface s;
  // The vertices are already in world space, so the identity matrix is passed.
  if (out.Resolve(*this, 0, s)) out.Add(*mesh_, 0, Mat4(1.0f), s);
}

}  // namespace eng
