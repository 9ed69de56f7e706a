// PopupChestKey: the chest popup opened in the lobby with three keys — each key opens a chest; after
// a video for three more keys the next chest holds the reward track's prize.
#pragma once

#include <string>
#include <vector>

#include "data/reward_end_game.h"
#include "eng/core/handle.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Object;
class UIImage;
}  // namespace eng

namespace game {

class ItemChest;
class UiController;

class PopupChestKey : public UICanvas {
 public:
  std::string TypeName() const override { return "PopupChestKey"; }

  // [SECTION] Authored references
  std::vector<eng::Ref<eng::Object>> listObjKeys;
  std::vector<eng::Ref<ItemChest>> listChest;
  eng::Ref<eng::UIImage> imgIconReward;
  eng::Ref<eng::Button> btnVideo;
  eng::Ref<eng::Button> btnClose;
  eng::Ref<eng::Button> btnDone;
  eng::Ref<UiController> uiController;

  RewardEndGame reward;
  int NumberWatchVideo = 0;
  bool IsOpenPrize = false;

  /// A new opening for `reward`: every chest closed, every key shown, the prize on top (a coin when
  /// it is already owned).
  void Init(const RewardEndGame& reward);
  /// Hidden: the lobby shows again.
  void Show(bool isShown, bool isHideMain) override;
  /// One key icon per key held; none left: the video button; after two videos only the done button.
  void SetLayoutKey();
  /// Three more keys for a rewarded video.
  void OnClickBtnVideo();
  void OnRewardedVideo(int x);
  /// Leaves, forfeiting the keys still held.
  void OnClickBtnClose();
  void OnClickBtnDone();

 protected:
  void Awake() override;
};

}  // namespace game
