// RLGLPowerUp: the card's video rule, the three effects and putting the offers away.
#include "modes/redlight/powerups/rlgl_power_up.h"

#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_tweens.h"
#include "flow/game_manager.h"
#include "flow/game_ui.h"
#include "flow/sound_manager.h"
#include "modes/redlight/powerups/offer_video.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

// Turns a press on a power-up card into an effect on the player. Awake wires the button to
// WatchVideo, which plays the click sound and lets the grant run at once or after a video; the
// grant ends in Upgrade, which applies the effect chosen by powerUpType and then calls
// DisableButton to clear the panel and bring in the follow-up offers. used_ is kept per card, and
// hiding the shared panel is what takes the other cards away.
constexpr float kOnScreenX = 0.0f;
constexpr float kSlideSeconds = 0.1f;
constexpr float kShrinkSeconds = 0.2f;

void SlideIn(eng::Transform* t) {
  if (!t) return;
  if (auto* rect = t->GetObject()->GetComponent<eng::RectTransform>())
    eng::TweenAnchorPosX(rect, kOnScreenX, kSlideSeconds);
}

}  // namespace

void RLGLPowerUp::Awake() {
  if (!NeedToWatchAds()) {
    // With no video to watch the icon goes, and the label is anchored and placed at the middle of
    // its parent to fill the gap.
    if (eng::Object* video = ChildAt({0, 0, 0})) video->SetActive(false);
    if (eng::Object* label = ChildAt({0, 0, 1})) {
      if (auto* rect = label->GetComponent<eng::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
      }
    }
  }
  if (!joystick) {
    if (UiController* ui = UiController::Instance()) joystick = ui->Joystick;
  }
  if (!btnSelect) {
    if (eng::Object* first = ChildAt({0})) btnSelect = first->GetComponent<eng::Button>();
  }
  if (eng::Button* button = btnSelect.Get()) {
    button->onClick.Add(this, [this] { WatchVideo(); });
  } else {
    eng::Log::Error("RLGLPowerUp: {} has no button", GetObject()->Name());
  }
}

// Path {0, 0, 1} means the first child, its first child, then that one's second child. A level
// with too few children ends the walk with null, and an empty path would give the card itself.
eng::Object* RLGLPowerUp::ChildAt(std::initializer_list<int> path) const {
  eng::Transform* t = GetTransform();
  for (int index : path) {
    if (t->ChildCount() <= index) return nullptr;
    t = t->GetChild(index);
  }
  return t->GetObject();
}

eng::Object* RLGLPowerUp::Panel() const {
  eng::Transform* parent = GetTransform()->Parent();
  eng::Transform* panel = parent ? parent->Parent() : nullptr;
  return panel ? panel->GetObject() : nullptr;
}

bool RLGLPowerUp::NeedToWatchAds() {
  return PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight);
}

void RLGLPowerUp::WatchVideo() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::GameSound::RewardClick);
  // The reward may arrive after the card has gone, so the callback holds a handle and tests it
  // instead of using this directly.
  eng::Ref<RLGLPowerUp> self(this);
  GrantOrWatchVideo(!NeedToWatchAds(), "RLGLPowerUp", "video_reward_power_up", [self] {
    if (self) self->Upgrade();
  });
}

void RLGLPowerUp::Upgrade() {
  if (used_) return;
  RLGLManager* level = RLGLManager::Instance();
  RLGLPlayer* player = level ? level->Player() : nullptr;
  if (!player) {
    eng::Log::Error("RLGLPowerUp: no player to give the power-up to");
    return;
  }
  // Marked after the player is found, so a failed lookup leaves the card unused and a later grant
  // can still succeed.
  used_ = true;
  switch (powerUpType) {
    case PowerUpType::Shield:
      UpgradeShield(player);
      break;
    case PowerUpType::Weapon:
      UpgradeWeapon(player);
      break;
    case PowerUpType::Speed:
      UpgradeSpeed(player);
      break;
  }
  DisableButton();
}

void RLGLPowerUp::UpgradeShield(RLGLPlayer* player) {
  if (player) player->ActivateShield(true);
}

void RLGLPowerUp::UpgradeWeapon(RLGLPlayer* player) {
  if (player) player->TakeKnife(false);
}

void RLGLPowerUp::UpgradeSpeed(RLGLPlayer* player) {
  if (player) player->SetSpeed(player->Speed() * kSpeedFactor);
}

void RLGLPowerUp::DisableButton() {
  if (eng::Object* panel = Panel()) panel->SetActive(false);
  GameManager* gm = GameManager::Instance();
  if (IGameUi* ui = gm ? gm->GetUi() : nullptr) ui->ActiveTutHand(true);
  RLGLManager* level = RLGLManager::Instance();
  eng::RectTransform* boom = level ? level->dollExplosion.Get() : nullptr;
  if (!boom) return;
  eng::Transform* t = boom->GetTransform();
  SlideIn(t);
  if (eng::Transform* parent = t->Parent()) {
    const int next = t->GetSiblingIndex() + 1;
    // The explosion offer may be the last child, in which case there is no neighbour to slide in.
    if (next < parent->ChildCount()) SlideIn(parent->GetChild(next));
  }
  if (t->ChildCount() > 1) t->GetChild(1)->GetObject()->SetActive(true);
}

void RLGLPowerUp::Disable() {
  eng::Ref<RLGLPowerUp> self(this);
  // The panel stays up until the shrink ends, as hiding it at once would cut the animation off
  // from view.
  eng::TweenScale(GetTransform(), 0.0f, kShrinkSeconds).OnComplete([self] {
    if (!self) return;
    if (eng::Object* panel = self->Panel()) panel->SetActive(false);
  });
}

}  // namespace game
