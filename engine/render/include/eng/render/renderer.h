// Renderer: the drawing device behind the render system, with a GL backend and a null backend.
//
// Both backends run the same gathering, culling and batching, so headless runs report the same draw
// counts as windowed ones; the null backend just never touches a GPU and has no pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/core/result.h"
#include "eng/render/frame_area.h"
#include "eng/render/image.h"

namespace eng {

class Canvas2D;
class Window;

/// GL backend options.
struct RendererDef {
  int msaaSamples = 4;       ///< 0, 2, 4 or 8; anti-aliasing of the 3D scene
  int shadowMapSize = 2048;  ///< texels per side of the main light's shadow map (256..4096)
  /// Four filtered shadow lookups a pixel for soft edges; false: one (a harder edge, a quarter of the cost).
  bool softShadows = true;
  /// Width / height the picture keeps in any window, with bars beside it; 0 fills the window.
  float frameAspect = 0.0f;
  /// Fraction of the shown pixels the picture is drawn with, stretched when shown (0.25..1).
  float renderScale = 1.0f;
};

/// Counts of the last drawn frame.
struct RenderStats {
  int drawCalls = 0;        ///< every draw submitted: scene, shadow, 2D and overlay passes
  int sceneDrawCalls = 0;   ///< batches of the camera passes
  int shadowDrawCalls = 0;  ///< batches of the shadow pass
  int canvasDrawCalls = 0;  ///< batches of the 2D layer (overlay included)
  int instances = 0;        ///< mesh instances drawn by the camera passes
  int64_t triangles = 0;    ///< triangles of the camera passes
  int visibleRenderers = 0;
  int culledRenderers = 0;
  int cameras = 0;
  int lights = 0;        ///< lights used this frame (the main light included)
  double prepareMs = 0;  ///< CPU time to gather, cull and batch the views (the same for every backend)
  double submitMs = 0;   ///< CPU time from the frame's start until every draw is issued (prepare included)
  double presentMs = 0;  ///< time to finish and show the frame (a software GL rasterises here)
  double frameMs = 0;    ///< wall time between the starts of the last two frames
};

class Renderer {
 public:
  /// A renderer that draws nothing, for --headless runs; `size` is the pretend drawable size.
  static std::unique_ptr<Renderer> CreateNull(IVec2 size = {540, 960});
  /// A GL renderer drawing into `window`, which must outlive it. Fails when the context lacks what the
  /// renderer needs (logged with the reason).
  static Result<std::unique_ptr<Renderer>> CreateGl(Window& window, const RendererDef& def = {});

  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool IsHeadless() const;
  /// The picture's size in pixels, what cameras and the UI lay out for: the drawable size (the null
  /// backend's pretend size) less the bars and times the render scale.
  IVec2 Size() const;
  /// Where the picture sits in the window and how it maps to window pixels.
  FrameArea Area() const;
  /// The picture's shape (RendererDef::frameAspect) and render scale, from the next frame on.
  void SetFrameShape(float aspect, float scale);
  /// Changes the null backend's pretend size; ignored by the GL backend, which follows its window.
  void SetHeadlessSize(IVec2 size);

  /// The 2D batch of the current frame (cleared after each frame is drawn).
  Canvas2D& Canvas();
  const RenderStats& Stats() const;

  /// Full-screen colour drawn over the scene and the 2D layer; alpha 0 (the default) hides it.
  void SetFade(Color color);
  Color Fade() const;

  /// The frame time / draw call / triangle readout in the top-left corner.
  void SetDebugOverlay(bool on);
  bool DebugOverlay() const;
  void ToggleDebugOverlay();

  /// Pixels of the last drawn frame as shown in the window, bars included. The null backend has none
  /// (error).
  Result<Image> ReadPixels();
  /// Writes the last drawn frame to a PNG file.
  Status SaveScreenshot(const std::string& path);

  struct Impl;
  /// For the render system and backends.
  Impl& GetImpl() { return *impl_; }

 private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
