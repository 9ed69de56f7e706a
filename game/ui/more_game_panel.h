// MoreGamePanel: the more-games panel — tiles of the maker's other apps (those not installed), picked
// at random and picked again every few seconds while the panel is shown.
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "services/app_promotion.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace game {

class AppInfoItem;

class MoreGamePanel : public UICanvas {
 public:
  MoreGamePanel() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "MoreGamePanel"; }

  std::vector<eng::Ref<AppInfoItem>> listGames;
  eng::Ref<eng::Button> btnClose;
  /// The line shown in place of the tiles while none is filled (offline, or nothing to promote).
  eng::Ref<eng::Object> noGames;
  TypeMoreGamePanel type = TypeMoreGamePanel::EndGame_SceneLevel;
  /// Seconds (real time) between two picks while shown.
  float timeToLoadPromo = 8.0f;

  /// Shown: every tile hidden, then the list (loaded once a run) fills them.
  void Show(bool isShown, bool isHideMain) override;
  /// Fills the tiles with apps picked at random among those not installed; tiles beyond the
  /// candidates keep what they had. The no-games line shows while no tile is filled.
  void HandleData();
  void OnBackPressed() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowNoGamesWhileEmpty();

  float sincePick_ = 0.0f;
};

}  // namespace game
