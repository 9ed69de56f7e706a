// GlassSteppingPreparationAction: the camera, the prompt and the first tap.
#include "modes/glass/glass_stepping_preparation_action.h"

#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/input/input.h"
#include "eng/ui/text.h"
#include "flow/sound_manager.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"

namespace game {

// Holds the level before play. Each update puts the main camera on the authored pose and watches
// for the first press, which starts the bridge's glow from row 0. The start condition is met once
// that press has come and the glow is over. Bridge, prompt and pose are held as handles and
// checked at each use, so a level without one of them can still start.
GlassSteppingPreparationAction::GlassSteppingPreparationAction(FSMState* owner, GlassBridge* bridge,
                                                               eng::Text* tapToPlayText,
                                                               eng::Transform* cameraStartPosition)
    : PreparationAction(owner),
      glassBridge_(bridge),
      tapToPlayText_(tapToPlayText),
      cameraStartPosition_(cameraStartPosition) {}

void GlassSteppingPreparationAction::OnEnter() {
  PreparationAction::OnEnter();
  if (eng::Text* t = tapToPlayText_.Get()) t->GetObject()->SetActive(true);
  // Cleared on entry, so entering again needs a new tap.
  isReadied_ = false;
}

void GlassSteppingPreparationAction::OnExit() {
  PreparationAction::OnExit();
  if (eng::Text* t = tapToPlayText_.Get()) t->GetObject()->SetActive(false);
}

bool GlassSteppingPreparationAction::CheckStartCondition() {
  GlassBridge* bridge = glassBridge_.Get();
  // Ready sets the flag in the same call that starts the glow, so the flag alone would let play
  // begin while the path is still showing. Without a bridge the tap is enough.
  return isReadied_ && (!bridge || !bridge->IsGlowing());
}

void GlassSteppingPreparationAction::Ready() {
  if (isReadied_) return;
  isReadied_ = true;
  if (GlassBridge* bridge = glassBridge_.Get()) bridge->Glow(0);
  if (eng::Text* t = tapToPlayText_.Get()) t->SetText("REMEMBER!");
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void GlassSteppingPreparationAction::OnUpdate() {
  PreparationAction::OnUpdate();
  GlassSteppingManager* level = GlassSteppingManager::Instance();
  eng::Transform* camera = level ? level->MainCameraTransform() : nullptr;
  if (eng::Transform* pose = cameraStartPosition_.Get(); camera && pose) {
    camera->SetPositionAndRotation(pose->Position(), pose->Rotation());
  }
  if (!isReadied_ && eng::Input::PointerPressed()) Ready();
}

}  // namespace game
