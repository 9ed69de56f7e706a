// UiWin: the win screen — the coin reward, a multiplier bar paid for a video (free on the first two
// days), the plain collect, the rating prompt, and the way back to the lobby.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "eng/routine/routine.h"
#include "ui/ui_canvas.h"

namespace eng {
class RectTransform;
class Button;
class Object;
class Text;
class Transform;
}  // namespace eng

namespace game {

class ForceBar;

/// Each level scene may own its own win screen (the level manager's `uiWin`); minigames derive
/// their own and extend `Init` and `CalculateGold`.
class UiWin : public UICanvas {
 public:
  UiWin() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "UiWin"; }

  // [SECTION] Authored references
  /// The plain collect (the no-thanks choice).
  eng::Ref<eng::Button> btnCollectGold;
  /// The multiply button: child 0 the video badge, child 1 the free badge.
  eng::Ref<eng::Button> btnX3Coin;
  eng::Ref<eng::Text> txtCoin;
  eng::Ref<eng::Text> txtCoinBonus;
  eng::Ref<eng::Text> txtCoinBonusFree;
  eng::Ref<ForceBar> forceBar;
  eng::Ref<eng::Object> objFx;
  /// The key a won level earns (once a day), flying from the screen to the top bar's key slots.
  eng::Ref<eng::RectTransform> imgKeyFly;
  /// The panel that pops in when the screen opens (optional).
  eng::Ref<eng::Transform> objPanel;
  /// Seconds after opening before the collect button can be pressed (the screen's appearance).
  float collectDelay = 1.5f;

  /// The reward after bonuses.
  int Gold() const { return _gold; }
  /// The day number read when the screen opened.
  int ShownLevel() const { return shownLevel_; }
  bool isShowAd = false;

  /// Opens the screen for a win worth `gold` coins (called right after it is shown).
  virtual void Init(int gold);
  /// Sets `Gold`: gold plus the money upgrade's share, rounded up.
  virtual void CalculateGold(int gold);

  void OnClickBtnX3Coin();
  void OnClickBtnNoThank();
  /// The multiplied reward: `Gold` times the bar's value. Paid once; dropped when `x` <= 0 and the
  /// screen is already closed.
  void OnRewardVideo(int x);

 protected:
  void Awake() override;
  void Update() override;
  void _SetGold(int gold) { _gold = gold; }

 private:
  /// A won level's key, once a day (the level record's `IsKeyCollected`).
  void CollectDayKey();
  eng::Routine IEGoLobby(bool isShowInter);
  void SetCollectInteractable(bool on);
  int Multiplier();

  int _gold = 0;
  int shownLevel_ = 1;
  bool rewardTaken_ = false;
  /// The multiplier the label shows now, and the one fixed by the tap (0: not yet): what is shown
  /// when the player taps is what is paid.
  int shownMultiplier_ = 0;
  int lockedMultiplier_ = 0;
  /// Fixes the multiplier at the value on show and stops the bar.
  void LockMultiplier();
  uint64_t openSerial_ = 0;
};

}  // namespace game
