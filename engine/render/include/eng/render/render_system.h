// RenderSystem: the world's renderer service; draws every camera, then the 2D batch, in Phase::Render.
#pragma once

#include <memory>
#include <vector>

#include "eng/core/world.h"
#include "eng/render/renderer.h"

namespace eng {

class Canvas2D;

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

  /// Draws one frame now (what Phase::Render does).
  void DrawFrame();
  void OnPhase(Phase phase) override;

 private:
  std::unique_ptr<Renderer> renderer_;
  bool present_ = true;
};

}  // namespace eng
