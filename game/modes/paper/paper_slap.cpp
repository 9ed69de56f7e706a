// PaperSlap: paying for the face throw and making it.
#include "modes/paper/paper_slap.h"

#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_tweens.h"
#include "flow/sound_manager.h"
#include "modes/paper/character_paper_hit.h"
#include "modes/paper/level_paper_hit_controller.h"
#include "services/rewarded_offer.h"

namespace game {
namespace {

// Does nothing for a null component or one without children, so a button built without a badge
// needs no special case.
void SetVideoBadge(eng::Component* c, bool shown) {
  if (c && c->GetTransform()->ChildCount() > 0) c->GetTransform()->GetChild(0)->GetObject()->SetActive(shown);
}

}  // namespace

bool PaperSlap::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::Paper);
}

void PaperSlap::Awake() {
  rect_ = GetObject()->GetComponent<eng::RectTransform>();
  // The badge is only ever hidden here; when a video is due it stays as the scene set it.
  if (!NeedToWatchAds()) SetVideoBadge(this, false);
  if (auto* b = GetObject()->GetComponent<eng::Button>()) {
    b->onClick.Add(this, [this] { OnClick(); });
  }
}

void PaperSlap::OnClick() {
  const LevelPaperHitController* level = LevelPaperHitController::Instance();
  // Taps during a paper throw are ignored before any sound or offer starts.
  if (!level || level->CurrentIngameState == IngameState::ACTION_HIT_PAPER) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  // The offer may answer after the button is gone, so the callback holds a checked reference
  // instead of a bare `this`.
  eng::Ref<PaperSlap> self(this);
  PayForOffer(NeedToWatchAds(), "video_reward_paper_slap", [self] {
    if (self) self->Slap();
  });
  if (eng::RectTransform* r = rect_.Get())
    eng::TweenAnchorPosX(r, LevelPaperHitController::kOffScreenX, LevelPaperHitController::kSlideSeconds);
  SetVideoBadge(this, false);
}

void PaperSlap::Slap() {
  LevelPaperHitController* level = LevelPaperHitController::Instance();
  // Tested again because a throw may have begun between the tap and the offer's answer.
  if (!level || level->CurrentIngameState == IngameState::ACTION_HIT_PAPER) return;
  // The two flags below are set only after this returns, so code that ForceThrow runs directly
  // still sees their earlier values.
  level->ForceThrow();
  if (eng::Object* prompt = level->ObjTextTapToPlay.Get()) prompt->SetActive(false);
  level->SkipSlap = true;
  if (CharacterPaperHit* player = level->paperCharacter.Get()) player->IsThrowPaperToSoldierFace = true;
}

}  // namespace game
