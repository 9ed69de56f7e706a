// NightLighting: while a night scene is loaded, the daylight of the scenes around it is turned down; it
// comes back when the night scene goes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Light;
}

namespace game::fight {

class NightLighting : public eng::Behaviour {
 public:
  NightLighting() { SetCallbacks(0); }
  std::string TypeName() const override { return "NightLighting"; }

  /// What is left of the other scenes' directional lights.
  float daylightFactor = 0.08f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::pair<eng::Ref<eng::Light>, float>> dimmed_;
};

}  // namespace game::fight
