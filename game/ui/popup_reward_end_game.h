// PopupRewardEndGame: presents an item reward — already granted (claim) or to be won by a video.
#pragma once

#include <string>

#include "data/reward_end_game.h"
#include "eng/core/handle.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Object;
class Text;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

class DataTexture;

class PopupRewardEndGame : public UICanvas {
 public:
  PopupRewardEndGame() { SetCallbacks(0); }
  std::string TypeName() const override { return "PopupRewardEndGame"; }

  eng::Ref<eng::UIImage> imgIcon;
  eng::Ref<eng::Button> btnVideo;
  eng::Ref<eng::Button> btnClose;
  eng::Ref<eng::Button> btnClaim;
  eng::Ref<eng::Text> txtCoinReplace;
  /// The celebration behind the icon, shown by `ActiveReward`.
  eng::Ref<eng::Object> objParentRewards;
  /// The panel that pops in; its appearance ends with `ActiveReward` (optional).
  eng::Ref<eng::Transform> objPanel;
  /// Icons (null: none; the layout hands in the game's catalogue).
  const DataTexture* dataTexture = nullptr;
  /// Canvas units of the longer side of the item icon.
  float iconSize = 360.0f;

  const RewardEndGame& Reward() const { return _reward; }

  /// Shows `reward`: owned items as their coins ("+{0}"), others with their icon. END_GAME offers
  /// it for a video (or close); LUCKY_WHEEL only has the claim button (already granted).
  void Init(const RewardEndGame& reward, TypeDialogReward type);
  void OnClickBtnVideo();
  /// Close and claim: moves the reward track on (remote "next_reward_end_game_user_lose_it").
  void OnClickBtnClose();
  /// The video's reward: the coins for an owned item, else the item (owned and equipped); then the
  /// next reward of the track and close. Dropped when `x` <= 0 and the popup is closed.
  void OnRewardedVideo(int x);
  /// Resets the track's progress and moves to its next entry.
  void SetupNextReward();
  /// Shows the celebration and plays the reward sound.
  void ActiveReward();

 protected:
  void Awake() override;

 private:
  void PlayAppearance();
  const DataTexture& Icons() const;

  RewardEndGame _reward;
  TypeDialogReward type_ = TypeDialogReward::END_GAME;
};

}  // namespace game
