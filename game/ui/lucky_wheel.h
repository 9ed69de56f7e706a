// LuckyWheel: the eight-slot prize wheel — a free spin every 30 minutes, a daily allowance of video
// spins, coins or items on every slot, and milestone items along the spin counter's bar.
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/routine/routine.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Object;
class RectTransform;
class Text;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

struct DataLuckyWheel;
class ItemFreeReward;
class RewardLuckyWheel;
class UiController;

/// Seconds between two free spins.
inline constexpr double kFreeSpinIntervalSeconds = 1800.0;

class LuckyWheel : public UICanvas {
 public:
  LuckyWheel() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "LuckyWheel"; }

  static constexpr int NUMBER_ROTATE_AROUND = 5;
  static constexpr int NUMBER_PIECE_OF_WHEEL = 8;
  static constexpr float TIME_ROTATE = 3.0f;

  // [SECTION] Authored references
  eng::Ref<eng::Transform> wheel;
  eng::Ref<eng::Button> btnFreeSpin;
  eng::Ref<eng::Button> btnVideoSpin;
  eng::Ref<eng::Button> btnClose;
  std::vector<eng::Ref<RewardLuckyWheel>> listItemRewards;
  std::vector<eng::Ref<ItemFreeReward>> listItemFreeSpin;
  eng::Ref<eng::Text> txtNumberDaily;
  eng::Ref<eng::RectTransform> rectPointNumberWatchVideoSpin;
  eng::Ref<eng::Text> txtNumberWatchVideo;
  eng::Ref<eng::UIImage> imgBarProcessWatchVideo;
  eng::Ref<eng::Object> objClockFreeSpin;
  eng::Ref<eng::Text> txtClockFreeSpin;
  float WidthBar = 755.0f;
  /// The catalogue (null: the player data store's, else the game's default).
  const DataLuckyWheel* dataLuckyWheel = nullptr;
  eng::Ref<UiController> uiController;

  // [SECTION] State
  int slotWheel = 0;
  eng::Vec3 angleTarget{0.0f};
  float totalTimeReset = 0.0f;
  bool isCoutdown = false;
  float _time = 0.0f;

  const DataLuckyWheel& Data() const;
  bool IsSpinning() const { return spinning_; }

  /// Shown: `Init()`.
  void Show(bool isShown, bool isHideMain) override;
  /// Slot views, the free-spin button, milestones, the free-spin clock, the daily refill of video
  /// spins and the video button.
  void Init();
  void SetupFreeRewards();
  /// The 30-minute clock from "TimeSpinFreeWheel"; an unreadable time counts as elapsed.
  void SetupTimeWaitFreeSpin();
  void SetLayoutBtnVideoSpin();
  /// Draws a slot, turns the wheel onto it over 3 s and pays it at the end; a video spin uses one of
  /// today's video spins; every spin counts towards the milestones.
  void StartRotateWheel(bool isFree);
  /// (0, 0, -45 x index - 1800).
  eng::Vec3 CalculateAngle(int index) const;
  /// Pays the drawn slot: coins, or an item (its replacement coins when already owned).
  void OnCompleteRotate();
  void OnClickBtnFreeSpin();
  /// The waiting overlay and the rewarded-video request for a spin.
  void OnClickBtnVideoSpin();
  eng::Routine ActionWatchVideo();
  /// A completed video (`x` > 0) spins the wheel.
  void OnRewardVideo(int x);
  void OnBackPressed() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  UiController* Controller() const;
  void WriteClock();
  bool spinning_ = false;
};

}  // namespace game
