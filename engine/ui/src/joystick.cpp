// On-screen joystick: finger tracking in the joystick's own space, keys, lookup by name.
#include "eng/ui/joystick.h"

#include <algorithm>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/input/input_system.h"
#include "eng/ui/rect_transform.h"

namespace eng {
namespace {
// Turns a finger or the keyboard into a stick vector of length at most 1 and moves the knob to
// match. A press claims one finger, its drags pass through Follow to SetInput, and Release zeroes
// the input again; Tick feeds the keys in only while no finger holds the stick. Awake adds each
// joystick to the shared list returned here and OnDestroy takes it out, and both the lookup by
// name and TickAll walk that list.
std::vector<Joystick*>& Registry() {
  static std::vector<Joystick*> all;
  return all;
}
}  // namespace

void Joystick::Awake() {
  Registry().push_back(this);
  // Only missing references are looked up, so visuals assigned earlier are kept. The knob is
  // searched for under the background's object, so the background has to be settled first.
  if (!background_) {
    if (Object* bg = GetObject()->FindChild("Background")) background_ = bg->GetComponent<RectTransform>();
  }
  if (!knob_ && background_) {
    if (Object* k = background_->GetObject()->FindChild("Knob")) knob_ = k->GetComponent<RectTransform>();
  }
}

void Joystick::OnDestroy() {
  std::erase(Registry(), this);
}

void Joystick::OnDisable() {
  Release();
}

void Joystick::SetVisuals(RectTransform* background, RectTransform* knob) {
  background_ = background;
  knob_ = knob;
  // The stored rest position belonged to the previous background; the next floating press records
  // a new one.
  restKnown_ = false;
}

Joystick* Joystick::Find(std::string_view name) {
  for (Joystick* j : Registry()) {
    // With duplicate names, the joystick that registered first wins.
    if (j->GetObject() && j->GetObject()->Name() == name) return j;
  }
  return nullptr;
}

bool Joystick::SetEnabledByName(std::string_view name, bool enabled) {
  Joystick* j = Find(name);
  if (!j) {
    Log::Warning("Joystick::SetEnabledByName: no joystick named '{}'", name);
    return false;
  }
  j->SetEnabled(enabled);
  return true;
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  // While one finger holds the stick, further presses are ignored, so they cannot steal
  // pointerId_.
  if (Held()) return;
  pointerId_ = e.pointerId;
  keyDriven_ = false;
  RectTransform* self = GetRectTransform();
  RectTransform* bg = background_.Get();
  if (mode == Mode::Floating && self && bg) {
    // Read once, before the base is first moved. Release puts the base back here after each
    // floating press.
    if (!restKnown_) {
      restPosition_ = bg->AnchoredPosition();
      restKnown_ = true;
    }
    // Put the base's centre under the finger (both in the joystick's own space).
    const Vec2 finger = self->WindowToLocal(e.position);
    const Vec2 centre = Vec2(bg->GetTransform()->LocalPosition()) + bg->LocalRect().Center();
    // Adding the difference works whatever the anchors are: finger (120, 80) and centre (100, 100)
    // shift the base by (20, -20).
    bg->SetAnchoredPosition(bg->AnchoredPosition() + (finger - centre));
  }
  Follow(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (e.pointerId == pointerId_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId == pointerId_) Release();
}

void Joystick::Follow(Vec2 windowPixel) {
  RectTransform* self = GetRectTransform();
  if (!self) return;
  RectTransform* bg = background_.Get();
  const Vec2 finger = self->WindowToLocal(windowPixel);
  Vec2 centre = self->LocalRect().Center();
  float radius = self->LocalRect().width * 0.5f;
  if (bg) {
    centre = Vec2(bg->GetTransform()->LocalPosition()) + bg->LocalRect().Center();
    radius = bg->LocalRect().width * 0.5f;
  }
  radius *= handleRange;
  // Written as a negation so that a NaN radius is rejected along with zero and negative ones,
  // before the division.
  if (!(radius > 0.0f)) return;
  Vec2 v = (finger - centre) / radius;
  const float len = glm::length(v);
  // With radius 50, an offset of (60, 80) becomes (1.2, 1.6), length 2, and is cut to (0.6, 0.8).
  if (len > 1.0f) v /= len;
  if (glm::length(v) < deadZone) v = Vec2{0.0f};
  SetInput(v);
}

void Joystick::SetInput(Vec2 v) {
  input_ = v;
  RectTransform* bg = background_.Get();
  if (RectTransform* k = knob_.Get()) {
    const float radius = (bg ? bg->LocalRect().width : 0.0f) * 0.5f * handleRange;
    k->SetAnchoredPosition(v * radius);
  }
}

void Joystick::Release() {
  pointerId_ = kNoPointer;
  keyDriven_ = false;
  SetInput(Vec2{0.0f});
  if (mode == Mode::Floating && restKnown_) {
    if (RectTransform* bg = background_.Get()) bg->SetAnchoredPosition(restPosition_);
  }
}

void Joystick::TickAll() {
  for (Joystick* j : Registry()) j->Tick();
}

void Joystick::Tick() {
  if (!IsActiveAndEnabled() || Held() || !keyboard) return;
  const InputSystem* in = InputSystem::Get();
  if (!in) return;
  const auto held = [in](KeyCode a, KeyCode b) { return in->Key(a) || in->Key(b) ? 1.0f : 0.0f; };
  Vec2 v{held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
         held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow)};
  if (v != Vec2{0.0f}) {
    // Two keys at once give (1, 1), which is scaled to about (0.71, 0.71) so that diagonals are no
    // stronger than straight moves.
    SetInput(glm::normalize(v));
    keyDriven_ = true;
  } else if (keyDriven_) {
    // Runs once when the keys are let go; after that an idle keyboard leaves the input untouched.
    SetInput(Vec2{0.0f});
    keyDriven_ = false;
  }
}

}  // namespace eng
