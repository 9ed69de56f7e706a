// Camera: a view of the world from its object's transform (looking along +Z), with projection, clearing
// and conversions between world points and screen pixels.
//
// Screen points are drawable pixels with the origin at the top-left and y pointing down (as the 2D
// canvas and the pointer use). Viewport rectangles are fractions of the screen, also from the top-left.
#pragma once

#include <cstdint>

#include "eng/core/color.h"
#include "eng/core/component.h"
#include "eng/core/math.h"
#include "eng/render/rect.h"

namespace eng {

/// A half-line from `origin` along `direction` (unit length).
struct ViewRay {
  Vec3 origin{0.0f};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear {
  SolidColor,  ///< BackgroundColor
  Sky,         ///< the environment's sky gradient
  DepthOnly,   ///< keeps what earlier cameras drew
  Nothing,
};

class Camera final : public Component {
 public:
  Camera();
  std::string TypeName() const override { return "Camera"; }

  /// The enabled camera whose object is tagged "MainCamera", else the first enabled camera; null when
  /// there is none.
  static Camera* Main();

  // [SECTION] Projection
  /// Vertical field of view in degrees, 1..179.
  float FieldOfView() const { return fov_; }
  void SetFieldOfView(float degrees);
  float NearClip() const { return near_; }
  float FarClip() const { return far_; }
  /// 0 < near < far; bad values are logged and ignored.
  void SetClipPlanes(float nearClip, float farClip);
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  /// Half the view's height in world units when orthographic.
  float OrthographicSize() const { return orthoSize_; }
  void SetOrthographicSize(float halfHeight);
  /// Part of the screen drawn into, as fractions from the top-left (default the whole screen).
  const Rect& Viewport() const { return viewport_; }
  void SetViewport(const Rect& normalized);

  // [SECTION] Clearing and order
  CameraClear ClearMode() const { return clear_; }
  void SetClearMode(CameraClear mode) { clear_ = mode; }
  const Color& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  /// Cameras draw in increasing depth.
  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  /// Bit i set: objects on layer i are drawn.
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

  // [SECTION] Spaces
  /// The drawable size of the running renderer (540 x 960 when none is installed).
  static IVec2 ScreenSize();
  /// The viewport in screen pixels.
  Rect PixelRect() const;
  float Aspect() const;
  /// World to view space (GL convention: the camera looks down -Z in view space).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
  /// The ray from the camera through a screen point (pixels from the top-left).
  ViewRay ScreenPointToRay(Vec2 screenPoint) const;
  /// Screen pixels (x, y from the top-left) and z = distance in front of the camera along its forward
  /// axis (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// Fractions of the viewport (0..1 from its top-left) and z as in WorldToScreenPoint.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  /// The world point at screen (x, y) and z units in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  float fov_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  bool orthographic_ = false;
  float orthoSize_ = 5;
  Rect viewport_{0, 0, 1, 1};
  CameraClear clear_ = CameraClear::Sky;
  Color background_{0.19f, 0.30f, 0.47f, 1};
  int depth_ = 0;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  int registryIndex_ = -1;
};

}  // namespace eng
