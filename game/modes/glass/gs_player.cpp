// GSPlayer: buttons, tip and camera.
#include "modes/glass/gs_player.h"

#include <cmath>

#include "characters/skin_changer.h"
#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/render/camera.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "flow/game_manager.h"
#include "modes/glass/glass_bridge.h"
#include "services/ad_manager.h"

namespace game {

// Wires the jump and tip buttons, follows the player with the camera and keeps the buttons in step
// with the jump state. Clicks go through OnActionClicked or ShowTip, while OnUpdate corrects the
// buttons every frame by comparing IsJumping with isBtnTurningOff_. That flag is written by
// ScaleButtons and records which way the last tween went.
void GSPlayer::Awake() {
  SetIsPlayer(true);
  GSCharacter::Awake();
}

void GSPlayer::Start() {
  if (eng::Button* b = btnJumpLeft.Get()) b->onClick.Add(this, [this] { OnActionClicked(true); });
  if (eng::Button* b = btnJumpRight.Get()) b->onClick.Add(this, [this] { OnActionClicked(false); });
  if (eng::Button* b = btnTip.Get()) {
    b->onClick.Add(this, [this] { ShowTip(); });
    if (!NeedToWatchAds() && b->GetTransform()->ChildCount() > 0)
      b->GetTransform()->GetChild(0)->GetObject()->SetActive(false);
  }
  GameManager* gm = GameManager::Instance();
  if (eng::Component* cam = gm ? gm->MainCamera() : nullptr) {
    camera_ = cam->GetTransform();
  } else if (eng::Camera* main = eng::Camera::Main()) {
    camera_ = main->GetTransform();
  }
  // Starting as hidden makes the first OnUpdate in which the player stands grow the buttons to
  // full size.
  isBtnTurningOff_ = true;
  if (gm) {
    if (SkinChanger* skin = SkinCharacter()) {
      // A negative number means there is none to show, so the skin keeps its own.
      const int number = gm->GetNumber(this, true);
      if (number >= 0) skin->ChangeNumber(number);
    }
  }
  GSCharacter::Start();
}

bool GSPlayer::NeedToWatchAds() const {
  return PlayerDataManager::GetLevelAds(LevelType::GlassStepping);
}

void GSPlayer::ScaleButtons(bool shown) {
  for (eng::Button* b : {btnJumpLeft.Get(), btnJumpRight.Get()}) {
    if (!b) continue;
    eng::TweenScale(b->GetTransform(), shown ? 1.0f : 0.0f, kButtonSeconds)
        .SetEase(shown ? eng::Ease::OutQuad : eng::Ease::InBack);
  }
  isBtnTurningOff_ = !shown;
}

void GSPlayer::OnActionClicked(bool isLeft) {
  Jump(isLeft);
  // Hides at once instead of waiting for the next OnUpdate. If Jump did not start a jump, that
  // update brings the buttons back.
  ScaleButtons(false);
}

void GSPlayer::OnUpdate() {
  // After death the camera stays where it is and nothing grows the buttons back.
  if (IsDead()) return;
  if (eng::Transform* cam = camera_.Get(); cam && cameraPosition) {
    const float dt = eng::Time::DeltaTime();
    // Exponential smoothing keeps the follow speed independent of frame rate. At cameraSpeed 4,
    // one 1/30 s frame closes about 12.5% of the gap, the same as two 1/60 s frames at about 6.4%
    // each.
    const float k = std::clamp(1.0f - std::exp(-cameraSpeed * dt), 0.0f, 1.0f);
    const eng::Vec3 goal = GetTransform()->Position() + cameraPosition->LocalPosition();
    cam->SetPosition(glm::mix(cam->Position(), goal, k));
    cam->SetRotation(glm::slerp(cam->Rotation(), cameraPosition->LocalRotation(), k));
  }
  // Testing the flag as well starts one tween per change of state; without it the 0.1 s tween
  // would restart every frame.
  if (IsJumping() && !isBtnTurningOff_) {
    ScaleButtons(false);
  } else if (!IsJumping() && isBtnTurningOff_) {
    ScaleButtons(true);
  }
}

bool GSPlayer::Die() {
  // When the base refuses the death, the buttons are left alone.
  if (!GSCharacter::Die()) return false;
  if (!isBtnTurningOff_) ScaleButtons(false);
  return true;
}

void GSPlayer::ShowTip() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  if (!NeedToWatchAds()) {
    OnRewardedTipVideo();
    return;
  }
  eng::Ref<GSPlayer> self(this);
  if (AdManager* ads = AdManager::Instance()) {
    ads->ShowAdsRewardWithPopup(
        [self](int reward) {
          if (self && reward == 1) self->OnRewardedTipVideo();
        },
        "video_reward_glass_stepping_tip", true);
  }
}

void GSPlayer::OnRewardedTipVideo() {
  if (eng::Button* b = btnTip.Get()) b->GetObject()->SetActive(false);
  // The row is read when the reward arrives, so jumps made since the press are taken into account.
  if (GlassBridge* bridge = GetGlassBridge()) bridge->Glow(NextGlassIndex());
}

}  // namespace game
