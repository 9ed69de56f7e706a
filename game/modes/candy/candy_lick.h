// CandyLick: the lick offer — a tongue licks the chosen candy for a moment and a batch of outside
// pieces cracks away.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/routine/routine.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace game {

/// On the lick button (a Button on the same object); its first child is the video badge. Free while
/// the candy game has never been played to its end, then one rewarded video. One press per level load:
/// the button leaves the screen at once, whether or not the video is completed.
class CandyLick : public eng::Behaviour {
 public:
  static constexpr const char* kPlacement = "video_reward_candy_lick";
  /// The tongue's scale on the candy.
  static constexpr float kTongueScale = 0.75f;

  CandyLick() { SetCallbacks(0); }
  std::string TypeName() const override { return "CandyLick"; }

  /// The candy game's help offers cost a video.
  static bool NeedToWatchAds();
  /// The reward: starts the lick routine (the number is ignored).
  void Lick(int reward);
  bool IsLicking() const { return licking_.IsRunning(); }
  void OnClick();

  // [SECTION] Authored
  /// How long the tongue licks, seconds.
  float lickTime = 2.0f;
  eng::Ref<eng::Object> tongue;

 protected:
  void Awake() override;

 private:
  eng::Routine Licking();

  eng::RoutineHandle licking_;
};

}  // namespace game
