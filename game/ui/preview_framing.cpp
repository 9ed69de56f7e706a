// PreviewFraming: distance and pitch from the two angles the figure's feet and top must be seen at.
#include "ui/preview_framing.h"

#include <algorithm>
#include <cmath>

namespace game {

std::optional<CameraPose> FrameFigure(const FigureFrame& frame, float fovDegrees, float aspect) {
  const eng::Rect& area = frame.area;
  if (area.Empty() || area.y < 0.0f || area.y + area.height > 1.0f || frame.height <= 0.0f ||
      fovDegrees <= 0.0f || fovDegrees >= 179.0f || aspect <= 0.0f)
    return std::nullopt;
  const float halfTan = std::tan(fovDegrees * 0.5f * eng::kDeg2Rad);
  // Angles above the view axis at which the top and the feet must appear.
  const float topAngle = std::atan((1.0f - 2.0f * area.y) * halfTan);
  const float feetAngle = std::atan((1.0f - 2.0f * (area.y + area.height)) * halfTan);
  const float span = topAngle - feetAngle;
  const float h = frame.height;
  const float eye = std::clamp(frame.eyeHeight, 0.05f * h, 0.95f * h);
  // The angle the figure spans shrinks steadily with distance (the eye is below its top and above its
  // feet), so halving finds the distance that makes it `span`.
  auto spanAt = [&](float d) { return std::atan((h - eye) / d) + std::atan(eye / d); };
  float nearD = 0.01f * h;
  float farD = 1000.0f * h;
  if (span >= spanAt(nearD) || span <= spanAt(farD)) return std::nullopt;
  for (int i = 0; i < 60; ++i) {
    const float mid = 0.5f * (nearD + farD);
    (spanAt(mid) > span ? nearD : farD) = mid;
  }
  const float distance = 0.5f * (nearD + farD);
  // Pitch up (positive) of the view axis: the feet are seen `feetAngle` above it.
  const float pitch = std::atan(-eye / distance) - feetAngle;

  eng::Vec3 facing{frame.facing.x, 0.0f, frame.facing.z};
  if (glm::length(facing) < 1e-4f) facing = {0.0f, 0.0f, 1.0f};
  facing = glm::normalize(facing);
  const float yaw = std::atan2(facing.x, facing.z) * eng::kRad2Deg;
  CameraPose pose;
  pose.rotation = eng::Euler(-pitch * eng::kRad2Deg, yaw, 0.0f);
  // Across: the figure's axis seen at the area's centre, at its distance along the view.
  const float across = (2.0f * (area.x + area.width * 0.5f) - 1.0f) * halfTan * aspect;
  const eng::Vec3 right{facing.z, 0.0f, -facing.x};
  const float depth = std::hypot(distance, eye - 0.5f * h);
  pose.position = frame.feet - facing * distance + eng::Vec3(0.0f, eye, 0.0f) - right * (across * depth);
  return pose;
}

}  // namespace game
