// RedLightGreenLight: the on-screen light indicator — lamps showing the light, blinking during the warning.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/routine/routine.h"
#include "eng/ui/sprite.h"

namespace eng {
class Text;
class UIImage;
}  // namespace eng

namespace game {

/// Every lamp shows `redLightSprite` or `greenLightSprite`. The two sprites are told apart by shape
/// as well as colour (a round "go" lamp, an octagonal "stop" lamp with a raised hand), and the
/// optional label spells the light out, so no state rests on colour alone.
class RedLightGreenLight : public eng::Behaviour {
 public:
  RedLightGreenLight() { SetCallbacks(0); }
  std::string TypeName() const override { return "RedLightGreenLight"; }

  /// Half period of the warning blink, seconds (> 0).
  float flickTime = 0.3f;
  /// The lamps.
  std::vector<eng::Ref<eng::UIImage>> images;
  eng::Sprite redLightSprite;
  eng::Sprite greenLightSprite;
  /// Reads "STOP" or "GO" (optional).
  eng::Ref<eng::Text> label;

  /// Red lamps (true) or green lamps (false).
  void ChangeStatus(bool isRedLight);
  /// Starts the blink when the indicator is active in the scene; otherwise (or with false) stops it
  /// and shows every lamp.
  void Flick(bool isActive);
  bool IsRed() const { return isRed_; }
  bool IsFlicking() const { return flick_.IsRunning(); }
  /// Whether the lamps are drawn right now (false during the dark half of a blink).
  bool LampsShown() const { return shown_; }

 private:
  eng::Routine Blink();
  void ShowLamps(bool shown);

  eng::RoutineHandle flick_;
  bool isRed_ = false;
  bool shown_ = true;
};

}  // namespace game
