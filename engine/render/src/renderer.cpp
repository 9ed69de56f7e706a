// Renderer: backend selection, the fade, the debug overlay switch, stats and screenshots.
#include "eng/render/renderer.h"

#include "backend.h"
#include "eng/core/log.h"
#include "eng/render/window.h"

namespace eng {

// Keeps what a frame needs (canvas, fade colour, overlay switch, stats and frame shape) in one
// Impl and passes device work to the backend held there. Both factories fill that Impl, with a
// null backend or a GL one, before the constructor takes it over, so the other methods use the
// backend without checking it. Size and Area are worked out from the current drawable size on each
// call, so a resize or a new frame shape shows at once.
Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateNull(IVec2 size) {
  auto impl = std::make_unique<Impl>();
  impl->backend = detail::MakeNullBackend(size);
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Result<std::unique_ptr<Renderer>> Renderer::CreateGl(Window& window, const RendererDef& def) {
  auto backend = detail::MakeGlBackend(window, def);
  if (!backend) {
    Log::Error("{}", backend.ErrorText());
    return Error{backend.ErrorText()};
  }
  auto impl = std::make_unique<Impl>();
  // Value() moves the backend out of the result, so the error check above has to come first.
  impl->backend = std::move(backend).Value();
  impl->frameAspect = def.frameAspect;
  impl->renderScale = def.renderScale;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

bool Renderer::IsHeadless() const {
  return impl_->backend->IsHeadless();
}
IVec2 Renderer::Size() const {
  return Area().size;
}
FrameArea Renderer::Area() const {
  return ComputeFrameArea(impl_->backend->DrawableSize(), impl_->frameAspect, impl_->renderScale);
}
void Renderer::SetFrameShape(float aspect, float scale) {
  impl_->frameAspect = aspect;
  impl_->renderScale = scale;
}
void Renderer::SetHeadlessSize(IVec2 size) {
  impl_->backend->SetHeadlessSize(size);
}
Canvas2D& Renderer::Canvas() {
  return impl_->canvas;
}
const RenderStats& Renderer::Stats() const {
  return impl_->stats;
}
void Renderer::SetFade(Color color) {
  impl_->fade = color;
}
Color Renderer::Fade() const {
  return impl_->fade;
}
void Renderer::SetDebugOverlay(bool on) {
  impl_->overlay = on;
}
bool Renderer::DebugOverlay() const {
  return impl_->overlay;
}
void Renderer::ToggleDebugOverlay() {
  impl_->overlay = !impl_->overlay;
}
Result<Image> Renderer::ReadPixels() {
  return impl_->backend->ReadPixels();
}

// A failed read or write is both logged and returned. The path goes into the log for a failed read
// because ReadPixels does not know it.
Status Renderer::SaveScreenshot(const std::string& path) {
  auto image = ReadPixels();
  if (!image) {
    Log::Error("Renderer::SaveScreenshot: {} ({})", image.ErrorText(), path);
    return Error{image.ErrorText()};
  }
  Status written = WritePng(path, image.Value());
  if (!written) Log::Error("{}", written.ErrorText());
  return written;
}

}  // namespace eng
