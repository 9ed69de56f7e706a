// UI system: per-frame layout and drawing of the canvases, and the event system's turn.
#include "eng/ui/ui_system.h"

#include <algorithm>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/input/input_system.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/ui/canvas.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/graphic.h"
#include "eng/ui/joystick.h"
#include "eng/ui/layout_element.h"
#include "eng/ui/layout_group.h"
#include "eng/ui/paged_scroll_view.h"
#include "eng/ui/rect_mask.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/selectable.h"

namespace eng {
namespace {
constexpr int kInputOrder = 10;

/// Draw space (top-left origin, y down) of a rectangle to its own space (pivot origin, y up).
Mat3 DrawToLocal(const Rect& r) {
  // Columns of the matrix: x stays, y is flipped, and the origin moves to the rectangle's top-left
  // corner. For a rectangle at x -50, y -20, 100 wide and 40 high, draw point (0, 0) becomes (-50,
  // 20) and (0, 40) becomes (-50, -20).
  Mat3 m(1.0f);
  m[1] = Vec3(0.0f, -1.0f, 0.0f);
  m[2] = Vec3(r.x, r.y + r.height, 1.0f);
  return m;
}

// An empty clip means unbounded, so the first rectangle becomes the clip as it is. After that,
// nested clips can only shrink it.
std::optional<Rect> Narrow(const std::optional<Rect>& clip, const Rect& r) {
  return clip ? Rect::Intersect(*clip, r) : r;
}
}  // namespace

/// State carried down one canvas tree.
struct UISystem::Walk {
  Canvas2D& out;
  float dt;
  // Product of the group alphas from the root down to here, unless a group ignores its parents.
  float alpha;
  bool blocks;
  // In window space; empty while nothing above clips.
  std::optional<Rect> clip;
  float pixelScale;
};

// A second call changes nothing and hands back the system already there, so the two phases are
// subscribed once per world.
UISystem& UISystem::Install(World& world) {
  if (auto* existing = world.GetSystem<UISystem>()) {
    Log::Error("UISystem::Install: already installed in this world");
    return *existing;
  }
  auto& system = world.AddSystem<UISystem>();
  world.Subscribe(&system, Phase::Input, kInputOrder);
  world.Subscribe(&system, Phase::Render, kLayoutOrder);
  // Canvases enabled before the system existed register now.
  for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
    if (c->IsActiveAndEnabled()) system.Register(c);
  }
  return system;
}

UISystem* UISystem::Get() {
  World* w = World::Current();
  return w ? w->GetSystem<UISystem>() : nullptr;
}

UISystem::UISystem() : events_(*this) {}
UISystem::~UISystem() = default;

// Adding a canvas twice has no effect, so none is laid out or drawn twice in a frame. The list
// holds plain pointers: a canvas must be unregistered before it is destroyed.
void UISystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

// The first source that applies wins: the override, the renderer's size if both sides are
// positive, the input system's window, then a fixed portrait size.
Vec2 UISystem::ScreenSize() const {
  if (screenOverride_) return *screenOverride_;
  if (RenderSystem* r = RenderSystem::Current()) {
    const IVec2 s = r->GetRenderer().Size();
    if (s.x > 0 && s.y > 0) return Vec2(s);
  }
  if (const InputSystem* in = InputSystem::Get()) return in->WindowSize();
  return {540.0f, 960.0f};
}

Vec2 UISystem::InputToScreen(Vec2 inputPoint) const {
  const InputSystem* in = InputSystem::Get();
  if (!in) return inputPoint;
  // An override replaces the renderer's frame, so its bars and render scale do not apply and the
  // plain ratio below is used.
  if (RenderSystem* r = RenderSystem::Current(); r && !screenOverride_) {
    // Window points to drawable pixels, then into the picture (past its bars, at its render scale).
    const FrameArea area = r->GetRenderer().Area();
    // The ratio turns window points into drawable pixels: a 1080-pixel-wide drawable in a
    // 540-point-wide window doubles x.
    return area.WindowToFrame(inputPoint * (Vec2(area.window) / in->WindowSize()));
  }
  return inputPoint * (ScreenSize() / in->WindowSize());
}

// Inverse of InputToScreen: the same two steps undone in reverse order. Both must choose their
// branch by the same condition, or a round trip would not return to its starting point.
Vec2 UISystem::ScreenToInput(Vec2 screenPoint) const {
  const InputSystem* in = InputSystem::Get();
  if (!in) return screenPoint;
  if (RenderSystem* r = RenderSystem::Current(); r && !screenOverride_) {
    const FrameArea area = r->GetRenderer().Area();
    return area.FrameToWindow(screenPoint) * (in->WindowSize() / Vec2(area.window));
  }
  return screenPoint * (in->WindowSize() / ScreenSize());
}

void UISystem::OnPhase(Phase phase) {
  if (phase == Phase::Input) {
    events_.Process();
    Joystick::TickAll();
    return;
  }
  if (phase != Phase::Render) return;
  Canvas2D* out = &ownCanvas_;
  if (RenderSystem* r = RenderSystem::Current()) {
    out = &r->Canvas();
  } else {
    // Only the private canvas is emptied here; a render system's canvas keeps what it already
    // holds.
    ownCanvas_.Clear();
  }
  LayoutAndDraw(*out, Time::UnscaledDeltaTime());
}

void UISystem::LayoutAndDraw(Canvas2D& canvas, float unscaledDt) {
  // Hit areas are rebuilt on every layout, in drawing order, so later entries lie on top of
  // earlier ones.
  hits_.clear();
  drawn_ = 0;
  // Sorting a copy leaves the registration list as it is; a canvas registered during the loop
  // joins at the next layout.
  std::vector<Canvas*> order = canvases_;
  std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    // Lower sort orders draw first, and ties go to the canvas enabled earlier. Order 1 serial 5,
    // order 0 serial 9 and order 1 serial 3 are drawn as 0/9, 1/3, 1/5, the last on top.
    return a->SortOrder() != b->SortOrder() ? a->SortOrder() < b->SortOrder()
                                            : a->EnableSerial() < b->EnableSerial();
  });
  for (Canvas* c : order) LayoutCanvas(*c, canvas, unscaledDt);
  canvas.ResetTransform();
}

void UISystem::LayoutCanvas(Canvas& canvas, Canvas2D& out, float dt) {
  Object* root = canvas.GetObject();
  RectTransform* rect = root->GetComponent<RectTransform>();
  if (!rect) rect = root->AddComponent<RectTransform>();
  const Vec2 screen = ScreenSize();
  // Has to come before the scale factor and canvas size are read, as both are used for this
  // frame's screen.
  canvas.UpdateScale(screen);
  const float s = canvas.ScaleFactor();
  Mat3 toWindow(1.0f);
  toWindow[0] = Vec3(s, 0.0f, 0.0f);
  toWindow[1] = Vec3(0.0f, -s, 0.0f);
  // Canvas units, y up, become window pixels, y down. With scale 2 on a 1920-high screen, (100,
  // 200) lands at (200, 1520).
  toWindow[2] = Vec3(0.0f, screen.y, 1.0f);
  rect->ResolveAsRoot(canvas.Size(), toWindow);
  // World positions of UI objects are then screen pixels from the bottom-left, wherever the
  // canvas object hangs.
  Transform* t = root->GetTransform();
  Vec3 scale{s, s, 1.0f};
  if (const Transform* parent = t->Parent()) {
    const Vec3 up = parent->LossyScale();
    // Divides out the parent's scale so that the world scale comes to s: under a parent scaled by
    // 2, s = 3 needs a local 1.5. An axis the parent scales to zero is not divided.
    scale = Vec3{up.x != 0.0f ? s / up.x : s, up.y != 0.0f ? s / up.y : s, up.z != 0.0f ? 1.0f / up.z : 1.0f};
    if (t->Position() != vec3::kZero) t->SetPosition(vec3::kZero);
    if (t->Rotation() != kIdentity) t->SetRotation(kIdentity);
  } else if (t->LocalPosition() != vec3::kZero) {
    t->SetLocalPosition(vec3::kZero);
  }
  if (t->LocalScale() != scale) t->SetLocalScale(scale);
  Walk walk{out, dt, 1.0f, true, std::nullopt, s};
  Visit(walk, *root, *rect);
}

void UISystem::RefreshParts(Object& object, RectTransform& rect) {
  RectTransform::Parts& p = rect.parts_;
  const auto& comps = object.Components();
  const Component* back = comps.empty() ? nullptr : comps.back().get();
  // A handle with a nonzero index that resolves to null once pointed at a component that is now
  // gone; a slot never filled has index 0 and does not count as lost.
  const bool lost =
      (p.graphic.GetHandle().index != 0 && !p.graphic) || (p.layout.GetHandle().index != 0 && !p.layout) ||
      (p.scroll.GetHandle().index != 0 && !p.scroll) || (p.group.GetHandle().index != 0 && !p.group) ||
      (p.selectable.GetHandle().index != 0 && !p.selectable) ||
      (p.element.GetHandle().index != 0 && !p.element);
  if (p.count == comps.size() && p.back == back && !lost) return;
  // The casts happen only here, when the object's components changed.
  p = RectTransform::Parts{};
  p.count = comps.size();
  p.back = back;
  for (const auto& c : comps) {
    Component* comp = c.get();
    if (auto* ui = dynamic_cast<UIComponent*>(comp)) {
      if (auto* g = dynamic_cast<Graphic*>(ui)) {
        // The first graphic and the first selectable on an object win; for the other cached
        // references, the last one found does.
        if (!p.graphic) p.graphic = g;
      } else if (auto* sel = dynamic_cast<Selectable*>(ui)) {
        if (!p.selectable) p.selectable = sel;
      } else if (auto* sv = dynamic_cast<PagedScrollView*>(ui)) {
        p.scroll = sv;
      }
    } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
      p.group = g;
    } else if (auto* lg = dynamic_cast<LayoutGroup*>(comp)) {
      p.layout = lg;
    } else if (auto* e = dynamic_cast<LayoutElement*>(comp)) {
      p.element = e;
    } else if (dynamic_cast<RectMask*>(comp)) {
      p.mask = true;
    } else if (dynamic_cast<Canvas*>(comp)) {
      p.canvas = true;
    }
  }
}

void UISystem::RefreshChildren(Object& object, RectTransform& rect) {
  std::vector<RectTransform::Child>& cache = rect.children_;
  const auto& children = object.Children();
  // Entry i always stands for child i; Visit indexes both lists together and relies on this.
  cache.resize(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    Object* child = children[i].get();
    RectTransform::Child& entry = cache[i];
    // The rectangle is looked up again only when another child sits in this slot or its number of
    // components changed.
    if (entry.object.Get() == child && entry.componentCount == child->Components().size()) continue;
    entry.object = child;
    entry.rect = child->GetComponent<RectTransform>();
    entry.componentCount = child->Components().size();
  }
}

// Treats a destroyed, disabled or inactive component as absent while its cached reference stays,
// so enabling it again needs no new lookup.
template <typename T>
T* Live(const Ref<T>& ref) {
  T* t = ref.Get();
  return t && t->IsActiveAndEnabled() ? t : nullptr;
}

// Draws the object, then its children in order, so children cover their parent and later siblings
// cover earlier ones. The caller must have resolved `rect` already. Alpha, blocking and clip are
// changed for the subtree and put back at the end.
void UISystem::Visit(Walk& walk, Object& object, RectTransform& rect) {
  const float savedAlpha = walk.alpha;
  const bool savedBlocks = walk.blocks;
  const std::optional<Rect> savedClip = walk.clip;

  RefreshParts(object, rect);
  const RectTransform::Parts& parts = rect.parts_;
  if (CanvasGroup* g = Live(parts.group)) {
    // A group at 0.5 inside another at 0.5 gives 0.25; if it ignores its parents, it stays at 0.5.
    walk.alpha = g->IgnoreParentGroups() ? g->Alpha() : walk.alpha * g->Alpha();
    walk.blocks = (g->IgnoreParentGroups() || walk.blocks) && g->BlocksRaycasts();
  }
  if (Selectable* sel = Live(parts.selectable)) sel->UpdateTint(walk.dt);

  const Rect local = rect.LocalRect();
  if (Graphic* graphic = Live(parts.graphic)) {
    const Mat3 drawToWindow = rect.LocalToWindow() * DrawToLocal(local);
    // Full transparency skips only the drawing; the graphic can still be hit below.
    if (walk.alpha > 0.0f && drawing_) {
      walk.out.SetTransform(drawToWindow);
      UIDrawContext ctx{walk.out, local.Size(), walk.alpha, walk.clip, walk.pixelScale};
      graphic->Draw(ctx);
      ++drawn_;
    }
    // A rectangle scaled flat has no inverse to map a pointer back with, so it takes no hits.
    if (graphic->RaycastTarget() && walk.blocks && std::fabs(glm::determinant(drawToWindow)) > 1e-12f) {
      hits_.push_back({graphic, glm::inverse(drawToWindow), local.Size(), walk.clip});
    }
  }
  PagedScrollView* scroll = Live(parts.scroll);
  // Narrowed after the object's own graphic was handled, so a mask clips its descendants and not
  // itself.
  if (parts.mask || scroll) walk.clip = Narrow(walk.clip, rect.WindowRect());

  RefreshChildren(object, rect);
  const auto& children = object.Children();
  if (LayoutGroup* layout = Live(parts.layout)) {
    // One scratch list serves all groups: it is filled and used up before any child is visited, so
    // nested groups can refill it.
    layoutScratch_.clear();
    for (size_t i = 0; i < children.size(); ++i) {
      RectTransform* child = rect.children_[i].rect.Get();
      if (!child || !children[i]->ActiveSelf()) continue;
      // The child's own visit comes later, but its layout element is needed now.
      RefreshParts(*children[i], *child);
      const LayoutElement* e = Live(child->parts_.element);
      if (e && e->ignoreLayout) continue;
      layoutScratch_.push_back({child, e});
    }
    layout->Arrange(local.Size(), layoutScratch_);
  }
  // Like the group's arranging, this must precede the loop below, which resolves the children's
  // rectangles.
  if (scroll) scroll->Arrange(local.Size(), walk.dt);

  for (size_t i = 0; i < children.size(); ++i) {
    Object& child = *children[i];
    RectTransform* childRect = rect.children_[i].rect.Get();
    // A child without a RectTransform is skipped together with everything beneath it.
    if (!child.ActiveSelf() || !childRect) continue;
    RefreshParts(child, *childRect);
    if (childRect->parts_.canvas) continue;  // a canvas of its own is laid out as a root
    // Resolving builds on this object's finished rectangle and matrix, hence parents before
    // children.
    childRect->Resolve(local, rect.LocalToWindow());
    Visit(walk, child, *childRect);
  }
  // Without this, a group's alpha or a mask's clip would leak into the siblings that follow.
  walk.alpha = savedAlpha;
  walk.blocks = savedBlocks;
  walk.clip = savedClip;
}

}  // namespace eng
