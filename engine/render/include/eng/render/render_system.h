// RenderSystem: the world's renderer service; draws every camera, then the 2D batch, in Phase::Render.
#pragma once

#include <memory>
#include <vector>

#include "eng/core/world.h"
#include "eng/render/render_environment.h"
#include "eng/render/renderer.h"

namespace eng {

class Camera;
class Canvas2D;
class Light;
class RenderComponent;

class RenderSystem final : public System {
 public:
  /// Position in Phase::Render. Anything drawn into Canvas() by systems subscribed to Phase::Render
  /// with a lower order (or earlier in the frame) shows this frame.
  static constexpr int kRenderOrder = 1000;

  /// Adds the render system to `world` drawing through `renderer` (the null backend when null).
  static RenderSystem& Install(World& world, std::unique_ptr<Renderer> renderer = nullptr);
  /// The render system of the current world, or nullptr.
  static RenderSystem* Current();

  explicit RenderSystem(std::unique_ptr<Renderer> renderer);
  ~RenderSystem() override;

  Renderer& GetRenderer() { return *renderer_; }
  /// The frame's 2D batch (shortcut for GetRenderer().Canvas()).
  Canvas2D& Canvas();
  /// Whether each drawn frame is shown in the window (default true; tests may read pixels without it).
  void SetPresent(bool present) { present_ = present; }
  /// Whether cameras draw their scenes (default true). Headless runs nobody watches turn it off: the
  /// canvas and asset releases still go through, the draw lists of the cameras are not built.
  void SetDrawScenes(bool draw) { drawScenes_ = draw; }
  bool DrawsScenes() const { return drawScenes_; }

  /// Draws one frame now (what Phase::Render does).
  void DrawFrame();
  void OnPhase(Phase phase) override;

  // [SECTION] Registry (components enter in OnEnable and leave in OnDisable)
  void Register(RenderComponent* r);
  void Unregister(RenderComponent* r);
  void Register(Camera* c);
  void Unregister(Camera* c);
  void Register(Light* l);
  void Unregister(Light* l);
  void Register(RenderEnvironment* e);
  void Unregister(RenderEnvironment* e);
  /// Enabled cameras in the order they were enabled.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  int RendererCount() const { return static_cast<int>(renderers_.size()); }
  /// The settings of the most recently enabled environment, or the defaults.
  const EnvironmentSettings& Environment() const;

 private:
  struct Frame;
  void DrawCamera(Camera& camera, RenderStats& stats);
  template <typename T>
  static void AddOrdered(std::vector<T*>& list, T* item);
  template <typename T>
  static void RemoveOrdered(std::vector<T*>& list, T* item);

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Frame> frame_;
  bool present_ = true;
  bool drawScenes_ = true;
  std::vector<RenderComponent*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<RenderEnvironment*> environments_;
  EnvironmentSettings defaultEnvironment_;
};

}  // namespace eng
