// CandyPreparationAction: the box choice.
#include "modes/candy/candy_preparation_action.h"
#include "data/game_layers.h"

#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/templates.h"
#include "eng/input/input.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/render/camera.h"
#include "eng/ui/text.h"
#include "flow/sound_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_level_manager.h"
#include "modes/candy/candy_lid.h"
#include "ui/ui_ulti.h"

namespace game {
namespace {

// Waits for a tap on a tin box, then fills that box and reports the start condition as met.
// CheckStartCondition turns the press into a ray and the hit into the box's root object; ChooseBox
// puts a copy of a random template there and sends the other boxes off. A set pickedCandy_ closes
// the choice, and both methods then return false. Entering and leaving toggle the prompt through
// its parent object, or directly when it has none.
void SetParentActive(eng::Text* text, bool active) {
  if (!text) return;
  eng::Transform* parent = text->GetTransform()->Parent();
  (parent ? parent->GetObject() : text->GetObject())->SetActive(active);
}

}  // namespace

CandyPreparationAction::CandyPreparationAction(FSMState* owner, CandyLevelManager* level)
    : PreparationAction(owner), level_(level) {}

void CandyPreparationAction::OnEnter() {
  PreparationAction::OnEnter();
  if (CandyLevelManager* level = level_.Get()) SetParentActive(level->txtChooseBox.Get(), true);
}

void CandyPreparationAction::OnExit() {
  PreparationAction::OnExit();
  if (CandyLevelManager* level = level_.Get()) SetParentActive(level->txtChooseBox.Get(), false);
}

bool CandyPreparationAction::CheckStartCondition() {
  CandyLevelManager* level = level_.Get();
  if (!level || pickedCandy_ || !eng::Input::PointerPressed()) return false;
  eng::Transform* cameraTransform = level->MainCameraTransform();
  auto* camera = cameraTransform ? cameraTransform->GetObject()->GetComponent<eng::Camera>() : nullptr;
  if (!camera) return false;
  const eng::ViewRay ray = camera->ScreenPointToRay(UIUlti::PointerOnScreen());
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, kBoxRayLength,
                             eng::LayerMask::Bit(layers::kObstacle), eng::QueryTriggerInteraction::Ignore))
    return false;
  // The collider may sit below the box's root, so climb to the top. This relies on CandyLid::Awake
  // having detached the box: under a shared parent the climb would go past it and return the wrong
  // object.
  eng::Transform* root = hit.GetTransform();
  while (root->Parent()) root = root->Parent();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  return ChooseBox(root->GetObject());
}

bool CandyPreparationAction::ChooseBox(eng::Object* box) {
  CandyLevelManager* level = level_.Get();
  if (!level || !box || level->candyTemplates.empty() || pickedCandy_) return false;
  const int n = static_cast<int>(level->candyTemplates.size());
  // Points into the level's own list, so that list must not be resized or reordered while
  // DrawnTemplate is still in use, for instance by a revive.
  drawn_ = &level->candyTemplates[static_cast<size_t>(eng::Random::Global().Range(0, n))];
  // Leaving here touches no box and keeps pickedCandy_ empty, so a later tap can draw again.
  if (!drawn_->candy) return false;
  eng::Object* copy = eng::Instantiate(*drawn_->candy, box);
  pickedCandy_ = copy ? copy->GetComponent<Candy>() : nullptr;
  for (const auto& ref : level->boxes) {
    eng::Object* other = ref.Get();
    if (!other) continue;
    // The choice is made: no box is a target any more, and loose pieces fall into the tin.
    if (auto* target = other->GetComponent<eng::BoxCollider>()) target->SetEnabled(false);
    // The chosen box has lost its target collider like the rest, but it stays in place.
    if (other == box) continue;
    if (auto* lid = other->GetComponent<CandyLid>()) lid->MoveOut();
  }
  return pickedCandy_ != nullptr;
}

}  // namespace game
