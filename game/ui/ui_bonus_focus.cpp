// The free-bonus highlight.
#include "ui/ui_bonus_focus.h"

#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/ui/ui_image.h"
#include "ui/game_flow_hooks.h"

namespace game {

// Hides the highlight on enable if the current level type has its ads flag set, and later once the
// parent's image stops being active and enabled. The parent is looked up at enable and polled in
// Update.
void UIBonusFocus::OnEnable() {
  if (PlayerDataManager::GetLevelAds(GameFlowHooks::Current().CurrentLevelType())) {
    gameObject()->SetActive(false);
    return;
  }
  eng::Object* parent = gameObject()->Parent();
  parentImage = parent ? parent->GetComponent<eng::UIImage>() : nullptr;
}

void UIBonusFocus::Update() {
  if (parentImage && !parentImage->IsActiveAndEnabled()) gameObject()->SetActive(false);
}

}  // namespace game
