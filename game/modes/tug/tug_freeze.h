// TugFreeze: the one-use offer that freezes the opposing team — free before this game has ended once,
// a rewarded video after that.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace game {

class LevelModeTugManager;

/// Sits on the offer's button; the button's first child is the video badge. `attention` (a pulsing
/// ring) shows once the position is chosen.
class TugFreeze : public eng::Behaviour {
 public:
  TugFreeze() { SetCallbacks(0); }
  std::string TypeName() const override { return "TugFreeze"; }

  eng::Ref<eng::Object> attention;

  bool NeedToWatchAds() const;
  void ShowAttention(bool shown);
  /// Pressed: pays (or not) and freezes; the offer is spent either way.
  void OnClick();
  /// Reward callback: freezes the level's opponents.
  void Freeze(int reward);
  /// The zone stops and shows its frozen look.
  static void FreezeForceBar(LevelModeTugManager& manager);
  /// Every opponent turns to ice and stops; from then on only the player's team pulls.
  static void FreezeCompetitors(LevelModeTugManager& manager);

 protected:
  void Awake() override;

 private:
  eng::Button* Button() const;
  bool used_ = false;
};

}  // namespace game
