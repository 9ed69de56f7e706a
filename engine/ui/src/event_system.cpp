// Event system: raycasts against last frame's layout and routes pointer events to handlers.
#include "eng/ui/event_system.h"

#include "eng/core/object.h"
#include "eng/input/input_system.h"
#include "eng/ui/graphic.h"
#include "eng/ui/selectable.h"
#include "eng/ui/ui_system.h"

namespace eng {

// Turns input events into handler calls on UI components. Process converts each event to screen
// pixels, raycasts it against the hit targets of the last layout and passes it with its
// per-pointer state to Down, Move or Up. Down picks the press, click and drag handlers by
// searching from the hit object through its parents; Move and Up then use those stored choices,
// wherever the pointer has gone since. Handlers are held as Refs and checked again before each
// call, because one callback may disable or destroy the next receiver.
UIComponent* FindPointerHandler(Object* object, uint32_t kind) {
  for (Object* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* ui = dynamic_cast<UIComponent*>(c.get());
      if (ui && ui->IsActiveAndEnabled() && (ui->PointerEvents() & kind) != 0) return ui;
    }
  }
  return nullptr;
}

namespace {
Selectable* FindSelectable(Object* object) {
  for (Object* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* s = dynamic_cast<Selectable*>(c.get());
      if (s && s->IsActiveAndEnabled()) return s;
    }
  }
  return nullptr;
}

/// Calls a handler only while it is still alive and enabled (earlier handlers may have hidden it).
template <typename F>
void Send(const Ref<UIComponent>& target, F&& call) {
  if (UIComponent* c = target.Get(); c && c->IsActiveAndEnabled()) call(*c);
}
}  // namespace

EventSystem* EventSystem::Current() {
  UISystem* ui = UISystem::Get();
  return ui ? &ui->Events() : nullptr;
}

std::string EventSystem::CurrentSelectedName() const {
  const Object* o = selected_.Get();
  return o ? o->Name() : std::string();
}

Graphic* EventSystem::Raycast(Vec2 windowPixel) const {
  const auto& hits = ui_.HitTargets();
  // Targets are stored bottom to top, so walking backwards returns the topmost graphic that
  // accepts the point.
  for (size_t i = hits.size(); i-- > 0;) {
    const UISystem::HitTarget& t = hits[i];
    Graphic* g = t.graphic.Get();
    if (!g || !g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
    if (t.clip && !t.clip->Contains(windowPixel)) continue;
    // Testing in the element's draw space lets a plain 0..size comparison work for rotated and
    // scaled elements too; points exactly on the edges count as inside.
    const Vec2 d = Vec2(t.windowToDraw * Vec3(windowPixel, 1.0f));
    if (d.x < 0.0f || d.y < 0.0f || d.x > t.size.x || d.y > t.size.y) continue;
    if (g->HitTest(d, t.size)) return g;
  }
  return nullptr;
}

bool EventSystem::IsOverUI(Vec2 windowPixel) const {
  return Raycast(windowPixel) != nullptr;
}

bool EventSystem::IsPointerOverUI() const {
  const InputSystem* in = InputSystem::Get();
  return in && IsOverUI(ui_.InputToScreen(in->PointerPosition()));
}

PointerEventData EventSystem::Data(const PointerState& s, const PointerEvent& e) const {
  PointerEventData d;
  d.pointerId = e.pointerId;
  d.primary = e.primary;
  d.position = e.position;
  // Needs the previous position, so Move and Up build the data before they overwrite lastPosition.
  // Down overwrites it first, which makes the delta of a press zero.
  d.delta = e.position - s.lastPosition;
  d.pressPosition = s.pressPosition;
  d.pressObject = s.pressObject.Get();
  d.dragging = s.dragging;
  return d;
}

void EventSystem::Hover(PointerState& s, const PointerEventData& data, Graphic* hit) {
  UIComponent* now = FindPointerHandler(hit ? hit->GetObject() : nullptr, kPointerEnter);
  // Compares handlers, not graphics: moving between two children of one handler sends neither an
  // exit nor an enter.
  if (now == s.hover.Get()) return;
  Send(s.hover, [&](UIComponent& c) { c.OnPointerExit(data); });
  s.hover = now;
  Send(s.hover, [&](UIComponent& c) { c.OnPointerEnter(data); });
}

void EventSystem::Down(PointerState& s, const PointerEvent& e, Graphic* hit) {
  Object* object = hit ? hit->GetObject() : nullptr;
  s.down = true;
  s.dragging = false;
  s.pressPosition = e.position;
  s.lastPosition = e.position;
  s.pressObject = object;
  const PointerEventData data = Data(s, e);
  if (e.pointerId != kMouseFingerId) Hover(s, data, hit);
  Selectable* selectable = FindSelectable(object);
  // A press on empty space or on a selectable that is not interactable clears the selection.
  selected_ = selectable && selectable->IsInteractable() ? selectable->GetObject() : nullptr;
  UIComponent* down = FindPointerHandler(object, kPointerDown);
  s.click = FindPointerHandler(object, kPointerClick);
  // Without a down handler the click handler takes the press role, so it still receives
  // OnPointerUp although no OnPointerDown was sent to it.
  s.press = down ? down : s.click.Get();
  s.drag = FindPointerHandler(object, kDrag);
  if (down) Send(s.press, [&](UIComponent& c) { c.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& s, const PointerEvent& e, Graphic* hit) {
  PointerEventData data = Data(s, e);
  s.lastPosition = e.position;
  if (e.pointerId == kMouseFingerId || s.down) Hover(s, data, hit);
  UIComponent* drag = s.drag.Get();
  if (!s.down || !drag) return;
  if (!s.dragging) {
    const float threshold = drag->UseDragThreshold() ? dragThreshold : 0.0f;
    // The second test matters when the threshold is 0: an event that leaves the pointer at the
    // press position must not start a drag.
    if (glm::length(e.position - s.pressPosition) < threshold || e.position == s.pressPosition) return;
    s.dragging = true;
    data.dragging = true;
    Send(s.drag, [&](UIComponent& c) { c.OnBeginDrag(data); });
    // Someone else's drag takes the press away: no click for it.
    if (s.press.Get() != s.drag.Get()) {
      Send(s.press, [&](UIComponent& c) { c.OnPointerUp(data); });
      s.press = nullptr;
      s.click = nullptr;
    }
  }
  // The movement that starts a drag is delivered twice, first through OnBeginDrag and then here,
  // with the same delta.
  Send(s.drag, [&](UIComponent& c) { c.OnDrag(data); });
}

void EventSystem::Up(PointerState& s, const PointerEvent& e, Graphic* hit, bool canceled) {
  const PointerEventData data = Data(s, e);
  s.lastPosition = e.position;
  Send(s.press, [&](UIComponent& c) { c.OnPointerUp(data); });
  // The release must resolve to the handler chosen at the press, so letting go over another child
  // of the same button still clicks, while sliding off it does not.
  if (!canceled && s.click &&
      FindPointerHandler(hit ? hit->GetObject() : nullptr, kPointerClick) == s.click.Get()) {
    Send(s.click, [&](UIComponent& c) { c.OnPointerClick(data); });
  }
  // Runs for cancelled pointers as well, so a drag that began gets its end as long as the handler
  // is still active.
  if (s.dragging) Send(s.drag, [&](UIComponent& c) { c.OnEndDrag(data); });
  s.down = false;
  s.dragging = false;
  s.press = nullptr;
  s.click = nullptr;
  s.drag = nullptr;
  // Pointers other than the mouse stop hovering once lifted; passing no hit sends the exit to the
  // current hover handler.
  if (e.pointerId != kMouseFingerId) Hover(s, data, nullptr);
}

void EventSystem::Process() {
  const InputSystem* in = InputSystem::Get();
  if (!in) return;
  for (const PointerEvent& raw : in->PointerEvents()) {
    PointerEvent e = raw;
    e.position = ui_.InputToScreen(raw.position);
    Graphic* hit = Raycast(e.position);
    PointerState& s = pointers_[e.pointerId];
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        Down(s, e, hit);
        break;
      case PointerEvent::Kind::Move:
        Move(s, e, hit);
        break;
      case PointerEvent::Kind::Up:
        Up(s, e, hit, false);
        break;
      case PointerEvent::Kind::Cancel:
        Up(s, e, hit, true);
        break;
    }
    if ((e.kind == PointerEvent::Kind::Up || e.kind == PointerEvent::Kind::Cancel) &&
        e.pointerId != kMouseFingerId) {
      // The mouse entry stays, keeping its hover and last position for later moves. Erasing ends
      // the life of the state that s refers to, so this has to come after the switch.
      pointers_.erase(e.pointerId);
    }
  }
}

}  // namespace eng
