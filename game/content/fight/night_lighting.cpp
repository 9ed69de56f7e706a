// NightLighting: dimming and restoring the daylight.
#include "content/fight/night_lighting.h"

#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/light.h"

namespace game::fight {

// Awake scales down the directional lights of the other scenes present at that moment and
// remembers their intensities, and OnDestroy puts them back.
void NightLighting::Awake() {
  eng::World* world = eng::World::Current();
  if (!world) return;
  for (eng::Light* l : world->FindObjectsOfType<eng::Light>()) {
    if (l->Type() != eng::LightType::Directional || l->GetObject()->GetScene() == GetObject()->GetScene())
      continue;
    dimmed_.emplace_back(l, l->Intensity());
    l->SetIntensity(l->Intensity() * daylightFactor);
  }
}

void NightLighting::OnDestroy() {
  for (auto& [light, intensity] : dimmed_) {
    // A light may have gone with its scene in the meantime; its handle then gives null and is
    // skipped.
    if (eng::Light* l = light.Get()) l->SetIntensity(intensity);
  }
  dimmed_.clear();
}

}  // namespace game::fight
