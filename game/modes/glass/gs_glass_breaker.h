// GSGlassBreaker: the break-glass help — shatters half of the weakened panels still ahead of the player.
#pragma once

#include <string>

#include "eng/core/component.h"

namespace game {

/// On a HUD button; child 0 is the video badge, child 1 is shown and hidden by the level. One use per
/// level load: the button goes on the first press, whether or not the video pays.
class GSGlassBreaker : public eng::Behaviour {
 public:
  GSGlassBreaker() { SetCallbacks(0); }
  std::string TypeName() const override { return "GSGlassBreaker"; }

  void OnClick();
  /// Shatters the panels from the player's next row on (see GlassBridge); the number broken.
  int BreakGlass();

 protected:
  void Awake() override;
};

}  // namespace game
