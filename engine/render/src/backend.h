// The interface between the renderer's shared frame code and a drawing backend (GL or null).
#pragma once

#include <chrono>
#include <memory>
#include <span>

#include "draw_list.h"
#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/core/result.h"
#include "eng/render/canvas2d.h"
#include "eng/render/image.h"
#include "eng/render/renderer.h"
#include "gpu_assets.h"
#include "texture_arrays.h"

namespace eng {
class Window;
}

namespace eng::detail {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool IsHeadless() const = 0;
  virtual IVec2 DrawableSize() const = 0;
  /// The null backend's pretend size; the GL backend follows its window instead.
  virtual void SetHeadlessSize(IVec2 /*size*/) {}
  /// Starts a frame of `area` (its picture size and place in the window) and clears it to `clear`.
  virtual void BeginFrame(Color clear, const FrameArea& area) = 0;
  /// Draws one camera's view: clears its viewport as asked, uploads what changed, draws the shadow
  /// map, then the opaque and see-through batches.
  virtual void DrawView(const ViewPacket& view, TextureArrays& arrays) = 0;
  /// Draws the 2D batch over what is there.
  virtual void DrawCanvas(const Canvas2D& canvas) = 0;
  /// Finishes the frame; shows it when `present`.
  virtual void EndFrame(bool present) = 0;
  virtual Result<Image> ReadPixels() = 0;
  /// Frees the GPU copies of assets that no longer exist.
  virtual void Release(std::span<const ReleasedAsset> /*assets*/) {}
};

std::unique_ptr<Backend> MakeNullBackend(IVec2 size);
Result<std::unique_ptr<Backend>> MakeGlBackend(Window& window, const RendererDef& def);

}  // namespace eng::detail

namespace eng {

struct Renderer::Impl {
  Impl() { detail::ListenForAssetReleases(true); }
  ~Impl() { detail::ListenForAssetReleases(false); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  std::unique_ptr<detail::Backend> backend;
  Canvas2D canvas;
  Canvas2D effectsCanvas;  // the fade and the debug overlay, drawn over the frame's 2D batch
  RenderStats stats;
  Color fade = Color::Clear();
  bool overlay = false;
  float frameAspect = 0.0f;
  float renderScale = 1.0f;
  std::chrono::steady_clock::time_point lastFrameStart{};
  bool hasLastFrame = false;
};

}  // namespace eng
