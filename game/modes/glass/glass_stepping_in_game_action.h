// GlassSteppingInGameAction: the glass level in play — the clock, the bots released one after another,
// and the guard.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/countdown_clock.h"
#include "flow/fsm_action.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class GSGlassBreaker;
class GSSolider;
class GlassSteppingManager;

/// Every entry (after preparation and after each revive) starts the clock over at the full duration and
/// the bot releases from the first bot.
class GlassSteppingInGameAction : public FSMAction {
 public:
  struct Parts {
    eng::Ref<eng::Text> txtClock;
    eng::Ref<GSSolider> solider;
    eng::Ref<eng::Button> btnTime;
    eng::Ref<GSGlassBreaker> glassBreaker;
    eng::Ref<eng::RectTransform> tips;
  };

  /// @param manager the level (it removes the action before it goes)
  /// @param gameDuration seconds
  GlassSteppingInGameAction(FSMState* owner, GlassSteppingManager* manager, float delayBotTime, Parts parts,
                            float gameDuration);
  std::string ToString() const override { return "GlassSteppingInGameAction"; }

  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  float GameTimeCountDown() const { return clock_.Seconds(); }
  void SetGameTimeCountDown(float seconds) { clock_.SetSeconds(seconds); }
  float GameDuration() const { return gameDuration_; }
  /// The clock grows by the difference, turns white, and its alarms re-arm.
  void SetGameDuration(float seconds);
  int AllowedBotIndex() const { return allowedBotIndex_; }
  /// False once time is up (the level is asked for its result the first time).
  bool UpdateGameTime();
  void UpdateCharacters();
  const CountdownClock& Clock() const { return clock_; }

 private:
  eng::Ref<GlassSteppingManager> manager_;
  float delayBotTime_;
  Parts parts_;
  float gameDuration_;
  CountdownClock clock_;
  double nextTimeAllowMoreBots_ = 0.0;
  int allowedBotIndex_ = 0;
  bool timeUpHandled_ = false;
};

}  // namespace game
