// RenderSystem: installs the renderer into the world and draws each frame in Phase::Render.
#include "eng/render/render_system.h"

#include <fmt/format.h>

#include "backend.h"
#include "eng/render/canvas2d.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void DrawOverlay(Canvas2D& canvas, const RenderStats& stats) {
  std::shared_ptr<Font> font = Font::Default(Font::Weight::Bold);
  if (!font) return;
  const std::string text =
      fmt::format("{:.1f} ms\ndraws {} (shadow {}, 2D {})\ntris {}  inst {}", stats.frameMs, stats.drawCalls,
                  stats.shadowDrawCalls, stats.canvasDrawCalls, stats.triangles, stats.instances);
  const float size = 18;
  const Vec2 box = font->MeasureText(text, size);
  canvas.DrawQuad(Rect{4, 4, box.x + 12, box.y + 10}, Color(0, 0, 0, 0.55f));
  canvas.DrawText(*font, text, {10, 9}, size, Color(1.0f, 1.0f, 0.6f, 1.0f), TextStyle::Outlined(1.5f));
}

}  // namespace

RenderSystem& RenderSystem::Install(World& world, std::unique_ptr<Renderer> renderer) {
  if (!renderer) renderer = Renderer::CreateNull();
  RenderSystem& system = world.AddSystem<RenderSystem>(std::move(renderer));
  world.Subscribe(&system, Phase::Render, kRenderOrder);
  return system;
}

RenderSystem* RenderSystem::Current() {
  World* world = World::Current();
  return world ? world->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}
RenderSystem::~RenderSystem() = default;

Canvas2D& RenderSystem::Canvas() { return renderer_->Canvas(); }

void RenderSystem::OnPhase(Phase phase) {
  if (phase == Phase::Render) DrawFrame();
}

void RenderSystem::DrawFrame() {
  Renderer::Impl& r = renderer_->GetImpl();
  const Clock::time_point start = Clock::now();
  const double frameMs =
      r.hasLastFrame ? std::chrono::duration<double, std::milli>(start - r.lastFrameStart).count() : 0.0;
  r.lastFrameStart = start;
  r.hasLastFrame = true;

  const std::vector<detail::ReleasedAsset> released = detail::TakeReleasedAssets();
  if (!released.empty()) r.backend->Release(released);

  RenderStats stats;
  stats.frameMs = frameMs;
  r.backend->BeginFrame(Color::Black());

  r.backend->DrawCanvas(r.canvas);
  stats.canvasDrawCalls += static_cast<int>(r.canvas.Batches().size());

  r.effectsCanvas.Clear();
  const IVec2 size = r.backend->DrawableSize();
  if (r.fade.a > 0.0f) r.effectsCanvas.DrawQuad(Rect{0, 0, float(size.x), float(size.y)}, r.fade);
  if (r.overlay) DrawOverlay(r.effectsCanvas, r.stats);
  r.backend->DrawCanvas(r.effectsCanvas);
  stats.canvasDrawCalls += static_cast<int>(r.effectsCanvas.Batches().size());

  r.backend->EndFrame(present_);
  r.canvas.Clear();
  stats.drawCalls = stats.sceneDrawCalls + stats.shadowDrawCalls + stats.canvasDrawCalls;
  stats.submitMs = MillisecondsSince(start);
  r.stats = stats;
}

}  // namespace eng
