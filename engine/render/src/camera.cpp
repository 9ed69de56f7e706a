// Camera: projection set-up, view matrices in the GL convention, and world/screen conversions.
#include "eng/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/render/render_system.h"

namespace eng {

// Turns the stored lens settings and the object's transform into matrices, rays and point
// conversions. Screen and viewport points have y pointing down from the top left, so the
// conversions flip y against GL's clip space. PixelRect is the shared base: Aspect, and through it
// the projection, and both conversion directions read it. Enabled cameras register with the
// current render system, and Main picks from that list when there is one.
Camera::Camera() {
  SetCallbacks(0);
}

void Camera::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Register(this);
}

void Camera::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
}

Camera* Camera::Main() {
  std::vector<Camera*> cameras;
  if (RenderSystem* rs = RenderSystem::Current()) {
    // Without a render system the world is searched instead, and only active, enabled cameras are
    // kept. In both cases the first tagged camera wins, then the first in the list, and an empty
    // list gives null.
    cameras = rs->Cameras();
  } else if (World* world = World::Current()) {
    for (Camera* c : world->FindObjectsOfType<Camera>()) {
      if (c->IsActiveAndEnabled()) cameras.push_back(c);
    }
  }
  for (Camera* c : cameras) {
    if (c->GetObject()->CompareTag("MainCamera")) return c;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetFieldOfView(float degrees) {
  fov_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  // The negated comparisons also turn NaN away. On failure both old planes stay, so the pair is
  // kept ordered.
  if (!(nearClip > 0.0f) || !(farClip > nearClip)) {
    Log::Error("Camera::SetClipPlanes: need 0 < near < far (got {}, {})", nearClip, farClip);
    return;
  }
  near_ = nearClip;
  far_ = farClip;
}

void Camera::SetOrthographicSize(float halfHeight) {
  orthoSize_ = std::max(1e-4f, halfHeight);
}

void Camera::SetViewport(const Rect& normalized) {
  const float x = std::clamp(normalized.x, 0.0f, 1.0f), y = std::clamp(normalized.y, 0.0f, 1.0f);
  // The size is cut to what is left beyond the corner: x 0.75 with width 0.5 keeps a width of
  // 0.25.
  viewport_ = {x, y, std::clamp(normalized.width, 0.0f, 1.0f - x),
               std::clamp(normalized.height, 0.0f, 1.0f - y)};
}

IVec2 Camera::ScreenSize() {
  if (RenderSystem* rs = RenderSystem::Current()) return rs->GetRenderer().Size();
  return {540, 960};
}

Rect Camera::PixelRect() const {
  const Vec2 size(ScreenSize());
  return {viewport_.x * size.x, viewport_.y * size.y, viewport_.width * size.x, viewport_.height * size.y};
}

float Camera::Aspect() const {
  const Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform* t = GetTransform();
  const Mat3 r = glm::mat3_cast(t->Rotation());
  // A rotation's transpose is its inverse, so no general inversion is needed. The object's scale
  // does not enter the view.
  const Mat3 inv = glm::transpose(r);
  Mat4 view(inv);
  view[3] = Vec4(-(inv * t->Position()), 1.0f);
  // Our forward is +Z; GL's view space looks down -Z.
  const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  return flip * view;
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic_) {
    return glm::ortho(-orthoSize_ * aspect, orthoSize_ * aspect, -orthoSize_, orthoSize_, near_, far_);
  }
  return glm::perspective(fov_ * kDeg2Rad, aspect, near_, far_);
}

ViewRay Camera::ScreenPointToRay(Vec2 screenPoint) const {
  const Rect r = PixelRect();
  const float nx = r.width > 0 ? (screenPoint.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
  const float ny = r.height > 0 ? 1.0f - (screenPoint.y - r.y) / r.height * 2.0f : 0.0f;
  const Mat4 inv = glm::inverse(ViewProjection());
  // The point is unprojected on the near (-1) and far (+1) clip planes, so the ray starts on the
  // near plane, not at the camera.
  const Vec4 nearPoint = inv * Vec4(nx, ny, -1.0f, 1.0f);
  const Vec4 farPoint = inv * Vec4(nx, ny, 1.0f, 1.0f);
  const Vec3 a = Vec3(nearPoint) / nearPoint.w;
  const Vec3 b = Vec3(farPoint) / farPoint.w;
  return {a, Normalized(b - a)};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 clip = ViewProjection() * Vec4(world, 1.0f);
  // Keeps the division finite. In perspective a point behind the camera has a negative w and comes
  // out mirrored in x and y; the returned z, its depth along forward, is then negative.
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  const Vec3 ndc = Vec3(clip) / w;
  const Transform* t = GetTransform();
  return {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f, Dot(world - t->Position(), t->Forward())};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const ViewRay ray = ScreenPointToRay({screen.x, screen.y});
  const Transform* t = GetTransform();
  const Vec3 forward = t->Forward();
  const float along = Dot(ray.direction, forward);
  if (std::abs(along) < 1e-6f) return ray.origin;
  // screen.z is depth along forward, while a slanted ray covers more ground: from a ray origin at
  // depth 1 to depth 10 takes 9 units when `along` is 1, but 18 when it is 0.5.
  const float distance = (screen.z - Dot(ray.origin - t->Position(), forward)) / along;
  return ray.GetPoint(distance);
}

}  // namespace eng
