// RenderSystem: the registry of cameras, lights, environments and renderers, and the frame: per camera
// it culls, lights, fits the shadow map and batches, then draws the 2D layer, the fade and the overlay.
//
// [SECTION] Install and registry
// [SECTION] Frame
// [SECTION] Camera views
#include "eng/render/render_system.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "backend.h"
#include "cull_groups.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/render/camera.h"
#include "eng/render/canvas2d.h"
#include "eng/render/light.h"
#include "eng/render/render_component.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;

// Keeps the registries of what can be drawn and renders a frame when the world reaches the render
// phase. Components register themselves, and the lists hold plain pointers, with each item's
// registryIndex_ giving its place or -1. DrawFrame releases dead assets, draws the cameras by
// depth, then the 2D canvas, then the fade and overlay. For each camera, DrawCamera fills the
// shared view packet, culls by group and then by renderer, and lets the survivors add draws to the
// collector before the backend draws the packet. The packet, collector and bounds are reused, so
// they hold one camera's data at a time.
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
  // Leaves 6 units beside the text and 5 above and below it, matching the text origin at (10, 9)
  // inside a box that starts at (4, 4).
  canvas.DrawQuad(Rect{4, 4, box.x + 12, box.y + 10}, Color(0, 0, 0, 0.55f));
  canvas.DrawText(*font, text, {10, 9}, size, Color(1.0f, 1.0f, 0.6f, 1.0f), TextStyle::Outlined(1.5f));
}

// The bounding sphere of the view volume between `nearClip` and `farClip`.
void SliceSphere(const Camera& cam, float nearClip, float farClip, Vec3& center, float& radius) {
  // Rebuilt here instead of taken from the camera because the slice has its own near and far
  // distances.
  Mat4 proj = cam.Orthographic()
                  ? glm::ortho(-cam.OrthographicSize() * cam.Aspect(), cam.OrthographicSize() * cam.Aspect(),
                               -cam.OrthographicSize(), cam.OrthographicSize(), nearClip, farClip)
                  : glm::perspective(cam.FieldOfView() * kDeg2Rad, cam.Aspect(), nearClip, farClip);
  const Mat4 inv = glm::inverse(proj * cam.ViewMatrix());
  Vec3 corners[8];
  center = Vec3(0.0f);
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick a corner of the clip cube: i = 5 is x = 1, y = -1, z = 1. Dividing by w
    // afterwards undoes the perspective.
    const Vec4 p = inv * Vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
    corners[i] = Vec3(p) / p.w;
    center += corners[i] / 8.0f;
  }
  // A sphere keeps its size as the camera turns, which a tight box would not. The radius is
  // rounded up so the corners stay covered: 10.01 becomes 161 / 16 = 10.0625.
  radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, Distance(c, center));
  // Steps of 1/16 keep the map's scale from changing every frame.
  radius = std::ceil(radius * 16.0f) / 16.0f;
}

}  // namespace

// Working storage kept between frames so that its buffers can be reused. The collector is
// constructed from arrays, so arrays must be declared before it.
struct RenderSystem::Frame {
  detail::TextureArrays arrays;
  detail::DrawCollector collector{arrays};
  detail::ViewPacket packet;
  detail::CullGroups groups;
  std::vector<Bounds> bounds;  ///< each renderer's world box, by registry index
};

// [SECTION] Install and registry

RenderSystem& RenderSystem::Install(World& world, std::unique_ptr<Renderer> renderer) {
  // A null renderer is replaced here, so the frame code can use renderer_ without checking it.
  if (!renderer) renderer = Renderer::CreateNull();
  RenderSystem& system = world.AddSystem<RenderSystem>(std::move(renderer));
  world.Subscribe(&system, Phase::Render, kRenderOrder);
  return system;
}

// Null when there is no current world, so callers must test the result.
RenderSystem* RenderSystem::Current() {
  World* world = World::Current();
  return world ? world->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer)
    : renderer_(std::move(renderer)), frame_(std::make_unique<Frame>()) {}

// The system does not own these objects. Setting their index to -1 makes a later Unregister return
// at once and lets them register again elsewhere.
RenderSystem::~RenderSystem() {
  for (RenderComponent* r : renderers_) r->registryIndex_ = -1;
  for (Camera* c : cameras_) c->registryIndex_ = -1;
  for (Light* l : lights_) l->registryIndex_ = -1;
  for (RenderEnvironment* e : environments_) e->registryIndex_ = -1;
}

Canvas2D& RenderSystem::Canvas() {
  return renderer_->Canvas();
}

void RenderSystem::Register(RenderComponent* r) {
  if (r->registryIndex_ >= 0) return;
  r->registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
  // The cull groups describe runs of registry indices, so a change to the list makes them stale.
  frame_->groups.Invalidate();
}

void RenderSystem::Unregister(RenderComponent* r) {
  const int i = r->registryIndex_;
  if (i < 0) return;
  // Moves the last renderer into the gap, so removal is quick but does not keep the order. When r
  // is itself the last, the next line writes its index back, which is why the reset to -1 has to
  // come after.
  renderers_[static_cast<size_t>(i)] = renderers_.back();
  renderers_[static_cast<size_t>(i)]->registryIndex_ = i;
  renderers_.pop_back();
  r->registryIndex_ = -1;
  frame_->groups.Invalidate();
  // DrawFrame clears the flag only for registered renderers, so it would otherwise stay set.
  r->SetVisible(false);
}

// Keeps registration order, which matters here: it settles ties between cameras and lights, and
// the newest environment wins.
template <typename T>
void RenderSystem::AddOrdered(std::vector<T*>& list, T* item) {
  if (item->registryIndex_ >= 0) return;
  list.push_back(item);
  item->registryIndex_ = static_cast<int>(list.size()) - 1;
}

// Erases in place to keep the order, then renumbers the list because later items have moved down.
template <typename T>
void RenderSystem::RemoveOrdered(std::vector<T*>& list, T* item) {
  if (item->registryIndex_ < 0) return;
  list.erase(list.begin() + item->registryIndex_);
  item->registryIndex_ = -1;
  for (size_t i = 0; i < list.size(); ++i) list[i]->registryIndex_ = static_cast<int>(i);
}

void RenderSystem::Register(Camera* c) {
  AddOrdered(cameras_, c);
}
void RenderSystem::Unregister(Camera* c) {
  RemoveOrdered(cameras_, c);
}
void RenderSystem::Register(Light* l) {
  AddOrdered(lights_, l);
}
void RenderSystem::Unregister(Light* l) {
  RemoveOrdered(lights_, l);
}
void RenderSystem::Register(RenderEnvironment* e) {
  AddOrdered(environments_, e);
}
void RenderSystem::Unregister(RenderEnvironment* e) {
  RemoveOrdered(environments_, e);
}

// The last registered environment applies; when it goes, the one before it takes over, and with
// none left the default does.
const EnvironmentSettings& RenderSystem::Environment() const {
  return environments_.empty() ? defaultEnvironment_ : environments_.back()->Settings();
}

void RenderSystem::OnPhase(Phase phase) {
  if (phase == Phase::Render) DrawFrame();
}

// [SECTION] Frame

void RenderSystem::DrawFrame() {
  Renderer::Impl& r = renderer_->GetImpl();
  const Clock::time_point start = Clock::now();
  // Measured from one frame's start to the next, so it includes time spent outside rendering. The
  // first frame reports 0.
  const double frameMs =
      r.hasLastFrame ? std::chrono::duration<double, std::milli>(start - r.lastFrameStart).count() : 0.0;
  r.lastFrameStart = start;
  r.hasLastFrame = true;

  // Done before drawing starts: textures give up their place in the arrays, and the backend gets
  // the whole list, whatever the kind.
  const std::vector<detail::ReleasedAsset> released = detail::TakeReleasedAssets();
  for (const detail::ReleasedAsset& a : released) {
    if (a.kind == detail::AssetKind::Texture) frame_->arrays.Release(a.id);
  }
  if (!released.empty()) r.backend->Release(released);

  RenderStats stats;
  stats.frameMs = frameMs;
  const FrameArea area = renderer_->Area();
  r.backend->BeginFrame(Color::Black(), area);
  // Cameras only ever set the flag, so after the loop it means that at least one of them saw the
  // renderer.
  for (RenderComponent* rc : renderers_) rc->SetVisible(false);

  if (drawScenes_) {
    // Sorts a copy because registryIndex_ depends on the order of cameras_. Lower depths draw
    // first, and equal depths keep registration order.
    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* camera : order) DrawCamera(*camera, stats);
  }

  r.backend->DrawCanvas(r.canvas);
  stats.canvasDrawCalls += static_cast<int>(r.canvas.Batches().size());

  r.effectsCanvas.Clear();
  const IVec2 size = area.size;
  if (r.fade.a > 0.0f) r.effectsCanvas.DrawQuad(Rect{0, 0, float(size.x), float(size.y)}, r.fade);
  // Comes after the fade so that it stays readable, and shows the previous frame's figures because
  // this frame's are not complete yet.
  if (r.overlay) DrawOverlay(r.effectsCanvas, r.stats);
  r.backend->DrawCanvas(r.effectsCanvas);
  stats.canvasDrawCalls += static_cast<int>(r.effectsCanvas.Batches().size());

  stats.submitMs = MillisecondsSince(start);
  const Clock::time_point presentStart = Clock::now();
  r.backend->EndFrame(present_);
  stats.presentMs = MillisecondsSince(presentStart);
  // The canvas is emptied once shown, so 2D content has to be drawn again for each frame.
  r.canvas.Clear();
  stats.drawCalls = stats.sceneDrawCalls + stats.shadowDrawCalls + stats.canvasDrawCalls;
  r.stats = stats;
}

// [SECTION] Camera views

void RenderSystem::DrawCamera(Camera& camera, RenderStats& stats) {
  const Clock::time_point start = Clock::now();
  detail::ViewPacket& v = frame_->packet;
  const Transform* ct = camera.GetTransform();
  const Rect rect = camera.PixelRect();
  // Leaves before the counters, so a camera without area does not add to the camera count.
  if (rect.Empty()) return;
  const IVec2 screen = renderer_->Size();
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.inverseViewProjection = glm::inverse(v.viewProjection);
  v.cameraPosition = ct->Position();
  // Rounds the edges rather than the size, so views that share an edge meet without a gap: one
  // ending at 100.5 and one starting there both use 101.
  const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
  const int x1 = static_cast<int>(std::lround(rect.x + rect.width)),
            y1 = static_cast<int>(std::lround(rect.y + rect.height));
  // Turns a rectangle measured from the top into one measured from the bottom: on a 720-pixel
  // screen, y from 0 to 360 gives an origin of 360.
  v.viewport = {x0, screen.y - y1, x1 - x0, y1 - y0};
  v.clear = camera.ClearMode();
  v.background = camera.BackgroundColor();
  v.environment = Environment();

  // Lights: the brightest directional light (shadow casters first) is the main one; the rest that can
  // reach the view go to the lighting loop, nearest first.
  const detail::Frustum viewFrustum = detail::Frustum::FromMatrix(v.viewProjection);
  const Light* main = nullptr;
  for (const Light* l : lights_) {
    if (l->Type() != LightType::Directional || l->Intensity() <= 0) continue;
    // Casting shadows outranks brightness: intensity 0.5 with shadows beats 2 without. On a full
    // tie the light registered first stays.
    if (!main || (l->Shadows() && !main->Shadows()) ||
        (l->Shadows() == main->Shadows() && l->Intensity() > main->Intensity())) {
      main = l;
    }
  }
  v.hasMainLight = main != nullptr;
  v.mainLightDirection = main ? Normalized(main->GetTransform()->Forward()) : Vec3(0, -1, 0);
  v.mainLightColor = main ? main->GetColor() * main->Intensity() : Color::Black();
  v.lights.clear();
  std::vector<std::pair<float, const Light*>> extra;
  for (const Light* l : lights_) {
    if (l == main || l->Intensity() <= 0) continue;
    const Vec3 p = l->GetTransform()->Position();
    if (l->Type() != LightType::Directional && !viewFrustum.Intersects({p, Vec3(l->Range())})) continue;
    // Directional lights sort at distance 0, ahead of the rest, so the limit of 16 below drops the
    // farthest local lights first.
    extra.push_back({l->Type() == LightType::Directional ? 0.0f : Distance(p, v.cameraPosition), l});
  }
  std::stable_sort(extra.begin(), extra.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, l] : extra) {
    if (v.lights.size() >= 16) break;
    const Color c = l->GetColor() * l->Intensity();
    // The colour's fourth component carries the kind: 0 for point, 1 for spot, 2 for directional.
    // The direction's carries the cosine of half the cone, so 60 degrees is stored as about 0.866.
    const float type = l->Type() == LightType::Point ? 0.0f : l->Type() == LightType::Spot ? 1.0f : 2.0f;
    v.lights.push_back(
        {Vec4(l->GetTransform()->Position(), l->Range()), Vec4(c.r, c.g, c.b, type),
         Vec4(Normalized(l->GetTransform()->Forward()), std::cos(l->SpotAngle() * 0.5f * kDeg2Rad))});
  }
  stats.lights += (main ? 1 : 0) + static_cast<int>(v.lights.size());

  // Shadows: one orthographic map around the near part of the view, snapped to whole texels.
  v.shadows = main && main->Shadows() && main->ShadowStrength() > 0;
  detail::Frustum shadowFrustum = viewFrustum;
  if (v.shadows) {
    Vec3 center;
    float radius = 0;
    SliceSphere(camera, camera.NearClip(), std::min(camera.FarClip(), v.environment.shadowDistance), center,
                radius);
    const Vec3 dir = v.mainLightDirection;
    // A light pointing almost straight up or down would be parallel to the usual up vector, and
    // lookAt could not build a basis from it.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Placed at the origin so that the snapping grid depends on the light's direction alone and
    // does not slide with the camera.
    const Mat4 lightView = glm::lookAt(Vec3(0.0f), dir, up);
    const int mapSize = 2048;
    // With radius 16 the step is 32 / 2048 = 0.015625, so a centre x of 1.02 snaps down to
    // 1.015625.
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    Vec3 c = Vec3(lightView * Vec4(center, 1.0f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    constexpr float kBehind = 80.0f;  // casters between the light and the view still throw shadows
    // The light looks along negative z, so depths are negated: c.z = -50 with radius 16 gives a
    // near plane of 50 - 16 - 80 = -46 and a far plane of 66.
    const Mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                 -c.z - radius - kBehind, -c.z + radius);
    v.shadowViewProjection = proj * lightView;
    v.shadowStrength = main->ShadowStrength();
    v.shadowTexel = texel;
    shadowFrustum = detail::Frustum::FromMatrix(v.shadowViewProjection);
  }

  detail::DrawCollector& collector = frame_->collector;
  // Has to run before any Collect: the rotation passed here is the camera rotation that particle
  // quads face.
  collector.Begin(v.cameraPosition, ct->Rotation());
  const uint32_t mask = camera.CullingMask();
  const auto seen = [mask](const RenderComponent* rc) {
    return ((mask >> rc->GetObject()->Layer()) & 1u) != 0;
  };
  std::vector<Bounds>& bounds = frame_->bounds;
  bounds.resize(renderers_.size());
  for (const detail::CullRun& run : frame_->groups.Runs(renderers_)) {
    const uint32_t end = run.first + run.count;
    // The box around the group's renderers this camera sees; a box that is not finite tests each one.
    Vec3 min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max());
    // Summing the upper corners exposes an infinity or NaN in any box. The min and max alone could
    // miss a NaN, since comparisons with it are false.
    float finite = 0;
    uint32_t members = 0;
    for (uint32_t i = run.first; i < end; ++i) {
      const RenderComponent* rc = renderers_[i];
      if (!seen(rc)) continue;
      const Bounds& b = bounds[i] = rc->WorldBounds();
      for (int k = 0; k < 3; ++k) {
        min[k] = std::min(min[k], b.center[k] - b.extents[k]);
        max[k] = std::max(max[k], b.center[k] + b.extents[k]);
        finite += b.center[k] + b.extents[k];
      }
      ++members;
    }
    // Straddles is the cautious start: it sends each renderer to its own test. A group of one
    // stays there, as a group test would save nothing.
    detail::Containment groupInView = detail::Containment::Straddles;
    detail::Containment groupInShadow = detail::Containment::Straddles;
    if (members > 1 && std::isfinite(finite)) {
      groupInView = viewFrustum.Classify(min, max);
      if (v.shadows) groupInShadow = shadowFrustum.Classify(min, max);
    }
    // A group fully inside accepts its members untested, a straddling one tests each, and any
    // other result rejects them all.
    const auto within = [](detail::Containment group, const detail::Frustum& frustum, const Bounds& b) {
      return group == detail::Containment::Inside ||
             (group == detail::Containment::Straddles && frustum.Intersects(b));
    };
    for (uint32_t i = run.first; i < end; ++i) {
      RenderComponent* rc = renderers_[i];
      if (!seen(rc)) continue;
      // Filled in by the first loop for this camera; both loops apply the same layer test, so no
      // stale box is read.
      const Bounds& b = bounds[i];
      const bool inView = within(groupInView, viewFrustum, b);
      // A caster outside the view is still collected for the shadow map, because its shadow may
      // fall inside the view.
      const bool inShadow = v.shadows && rc->CastShadows() && within(groupInShadow, shadowFrustum, b);
      if (!inView && !inShadow) {
        ++stats.culledRenderers;
        continue;
      }
      if (inView) {
        ++stats.visibleRenderers;
        rc->SetVisible(true);
      }
      // Has to come before Collect, since the renderer adds its draws without naming the passes
      // they go to.
      collector.SetTarget(inView, inShadow, rc->ReceiveShadows(), rc->SortingOrder());
      rc->Collect(collector);
    }
  }
  collector.Finish(v);
  // The packet is shared by all cameras, and both the backend and the count below read this list,
  // so it must be empty when this view has no shadows.
  if (!v.shadows) v.shadow.clear();
  stats.prepareMs += MillisecondsSince(start);
  renderer_->GetImpl().backend->DrawView(v, frame_->arrays);

  ++stats.cameras;
  // The sky counts as one extra draw beside the batches.
  stats.sceneDrawCalls +=
      static_cast<int>(v.opaque.size() + v.transparent.size()) + (v.clear == CameraClear::Sky ? 1 : 0);
  stats.shadowDrawCalls += static_cast<int>(v.shadow.size());
  // Covers the scene lists only, not shadows. A batch of 36 indices with 10 instances adds 12 * 10
  // = 120 triangles.
  for (const auto* list : {&v.opaque, &v.transparent}) {
    for (const detail::DrawBatch& b : *list) {
      stats.instances += static_cast<int>(b.instanceCount);
      stats.triangles +=
          static_cast<int64_t>(b.state.mesh->SubMeshes()[b.state.subMesh].indexCount / 3) * b.instanceCount;
    }
  }
}

}  // namespace eng
