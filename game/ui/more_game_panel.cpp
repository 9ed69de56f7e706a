// The more-games panel.
#include "ui/more_game_panel.h"

#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "services/cross_promotion.h"
#include "services/package_utils.h"
#include "ui/app_info_item.h"
#include "ui/game_flow_hooks.h"
#include "ui/ui_bind.h"

namespace game {

// Fills a fixed set of tiles with random picks from a promotion list. Show hides the tiles and
// asks for the list; HandleData runs when the list arrives and again each time Update has counted
// timeToLoadPromo seconds. Both finish by letting ShowNoGamesWhileEmpty match the placeholder to
// the tiles.
void MoreGamePanel::Awake() {
  BindClick(btnClose, this, &MoreGamePanel::OnBackPressed);
}

void MoreGamePanel::Show(bool isShown, bool isHideMain) {
  const bool was = isShow;
  UICanvas::Show(isShown, isHideMain);
  if (!isShow || was) return;
  for (const eng::Ref<AppInfoItem>& tile : listGames) {
    if (tile) tile->GetObject()->SetActive(false);
  }
  ShowNoGamesWhileEmpty();
  sincePick_ = 0.0f;
  eng::Ref<MoreGamePanel> self(this);
  CrossPromotion::Load([self] {
    // The list may arrive after the panel was closed or destroyed, so both are checked.
    if (self && self->IsShow()) self->HandleData();
  });
}

void MoreGamePanel::HandleData() {
  const std::optional<AppPromotion>& data = CrossPromotion::Data();
  if (!data || data->App.empty()) return ShowNoGamesWhileEmpty();
  // Worked on as a copy, since entries are removed below and the shared list must stay whole for
  // the next pick.
  std::vector<PromotionConfig> candidates = data->App;
  // Going backwards means an erase shifts only entries that were already checked.
  for (size_t i = candidates.size(); i-- > 0;) {
    if (PackageUtils::CheckInstalled(candidates[i].PackageName))
      candidates.erase(candidates.begin() + static_cast<long>(i));
  }
  for (const eng::Ref<AppInfoItem>& tile : listGames) {
    if (candidates.empty()) break;
    if (!tile) continue;
    const size_t pick =
        static_cast<size_t>(eng::Random::Global().Range(0, static_cast<int>(candidates.size())));
    tile->GetObject()->SetActive(true);
    tile->LoadInfo(candidates[pick], type);
    // Removing the pick keeps the same entry from filling two tiles in one pass.
    candidates.erase(candidates.begin() + static_cast<long>(pick));
  }
  ShowNoGamesWhileEmpty();
}

void MoreGamePanel::ShowNoGamesWhileEmpty() {
  if (!noGames) return;
  bool anyTile = false;
  for (const eng::Ref<AppInfoItem>& tile : listGames)
    anyTile = anyTile || (tile && tile->GetObject()->ActiveSelf());
  noGames->SetActive(!anyTile);
}

void MoreGamePanel::Update() {
  sincePick_ += eng::Time::UnscaledDeltaTime();
  if (sincePick_ < timeToLoadPromo) return;
  sincePick_ = 0.0f;
  HandleData();
}

void MoreGamePanel::OnBackPressed() {
  UICanvas::OnBackPressed();
  GameFlowHooks::Current().PlaySoundButton();
}

}  // namespace game
