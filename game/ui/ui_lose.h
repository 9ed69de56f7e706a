// UiLose: the lose screen — revive (or skip the level) for a video while its countdown runs, or
// go back to the lobby to replay the level.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "eng/routine/routine.h"
#include "eng/tween/tween.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Object;
class Text;
class UIImage;
}  // namespace eng

namespace game {

/// Seconds the revive/next offer stays, and before the lobby button starts to show.
inline constexpr float kReviveCountdownSeconds = 10.0f;
inline constexpr float kRetryShowDelay = 3.0f;

class UiLose : public UICanvas {
 public:
  std::string TypeName() const override { return "UiLose"; }

  /// The back-to-lobby button and its label.
  eng::Ref<eng::Button> btnRetry;
  eng::Ref<eng::Text> txtRetry;
  /// The revive/next button, its label and its countdown fill.
  eng::Ref<eng::Button> btnSkipLevel;
  eng::Ref<eng::Text> txtSkipLevel;
  eng::Ref<eng::UIImage> imgSkipLevelBg;
  /// Why the player died, under the title, and what holds it (hidden when there is no caption).
  eng::Ref<eng::Text> txtCause;
  eng::Ref<eng::Object> objCause;
  /// The caption for the next showing, set by the level when its player dies ("MOVED ON RED",
  /// "SAW", ...); forgotten when the screen closes.
  std::string deathCaption;

  /// Base show; when shown: the lobby button fades in after 3 s (usable once visible), the
  /// revive/next button shows "REVIVE" or "NEXT" and disappears when its 10 s countdown fills.
  void Show(bool isShown, bool isHideMain) override;
  /// Closes the screen, asks for the lose interstitial and loads the lobby.
  void OnClickBtnRetry();
  /// A rewarded video (ignored once the countdown is full); when paid, after 0.2 s the screen closes
  /// and the level is revived, or skipped when it cannot be revived.
  void OnClickBtnRevive();

 protected:
  void Awake() override;

 private:
  eng::Routine ReviveAfterReward();
  void OnReviveReward(int x);

  eng::Tween tween;
  bool rewarded_ = false;
};

}  // namespace game
