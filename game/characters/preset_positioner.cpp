// PresetPositioner: applying and capturing the stored placement.
#include "characters/preset_positioner.h"

#include "eng/core/transform.h"

namespace game {

// Applies the stored placement when the component is enabled, provided canSet is on, and captures
// the current one through SetPosition. Both directions branch on isLocally, so flipping it after a
// capture makes the stored numbers mean another space.
void PresetPositioner::OnEnable() {
  if (!canSet) return;
  eng::Transform* t = GetTransform();
  if (isLocally) {
    t->SetLocalPosition(presetPosition);
    t->SetLocalRotation(presetRotation);
  } else {
    t->SetPositionAndRotation(presetPosition, presetRotation);
  }
  t->SetLocalScale(presetScale);
}

void PresetPositioner::SetPosition() {
  const eng::Transform* t = GetTransform();
  presetPosition = isLocally ? t->LocalPosition() : t->Position();
  presetRotation = isLocally ? t->LocalRotation() : t->Rotation();
  presetScale = t->LocalScale();
}

}  // namespace game
