// RLGLEndGameAction: hiding the display, the camera on a win, and the offers sliding away.
#include "modes/redlight/rlgl_end_game_action.h"

#include "eng/core/object.h"
#include "eng/render/camera.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_tweens.h"
#include "flow/game_manager.h"
#include "modes/redlight/rlgl_manager.h"

namespace game {
namespace {

// Matches kButtonOffScreenX in rlgl_manager.cpp, so a button ends at the same place whichever of
// the two moves it out.
constexpr float kOffScreenX = 145.0f;
constexpr float kSlideSeconds = 0.1f;

}  // namespace

RLGLEndGameAction::RLGLEndGameAction(FSMState* owner, RLGLManager* manager,
                                     std::vector<eng::Ref<eng::Object>> turnOffObjects)
    : FSMAction(owner), manager_(manager), turnOffObjects_(std::move(turnOffObjects)) {}

void RLGLEndGameAction::OnEnter() {
  FSMAction::OnEnter();
  for (const auto& o : turnOffObjects_) {
    if (o) o->SetActive(false);
  }
  RLGLManager* level = manager_.Get();
  if (!level) return;
  // Power-ups left untaken go with the game (for good: a revive does not offer them again); they
  // would cover the end screens.
  if (eng::Object* panel = level->powerUpPanel.Get()) panel->SetActive(false);
  if (level->Result() == LevelResult::Win) {
    level->SetCameraFollowing(false);
    if (eng::Transform* camera = level->MainCameraTransform()) {
      eng::TweenMoveY(camera, camera->Position().y - 6.0f, 1.5f).SetEase(eng::Ease::OutQuad);
    }
  }
  if (eng::Button* b = level->btnTime.Get()) {
    if (auto* rect = b->GetObject()->GetComponent<eng::RectTransform>())
      eng::TweenAnchorPosX(rect, kOffScreenX, kSlideSeconds);
  }
  if (eng::RectTransform* rect = level->dollExplosion.Get())
    eng::TweenAnchorPosX(rect, kOffScreenX, kSlideSeconds);
}

void RLGLEndGameAction::OnExit() {
  FSMAction::OnExit();
  // Only the display comes back here. The two buttons stay off screen until
  // RLGLManager::OnClickBtnNoThanks slides them in.
  for (const auto& o : turnOffObjects_) {
    if (o) o->SetActive(true);
  }
}

}  // namespace game
