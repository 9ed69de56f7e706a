// SoldierCoffin: the dance and the room's shared skin.
#include "modes/finale/soldier_coffin.h"

#include "characters/skin_changer.h"
#include "eng/anim/animator.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "modes/finale/soldier_skin.h"

namespace game {

// Gives a guard its dance number once, in Awake, and a skin each time it is enabled. The skin
// index is static: the guard enabled while it is -1 draws it, later ones reuse it, and a guard
// being disabled puts it back to -1.
int SoldierCoffin::DanceValueHash() {
  static const int h = eng::Animator::StringToHash("DanceValue");
  return h;
}

SkinChanger* SoldierCoffin::SkinCharacter() const {
  return skinCharacter_.Get();
}
eng::Animator* SoldierCoffin::GetAnimator() const {
  return animator_.Get();
}

void SoldierCoffin::Awake() {
  skinCharacter_ = GetObject()->GetComponent<SkinChanger>();
  eng::Transform* t = GetTransform();
  // An object without children leaves animator_ null, and the dance set-up below is skipped.
  animator_ = t->ChildCount() > 0 ? t->GetChild(0)->GetObject()->GetComponent<eng::Animator>() : nullptr;
  if (eng::Animator* a = animator_.Get()) {
    a->SetInteger(DanceValueHash(), danceValue);
    a->SetKeepStateOnDisable(true);
  }
}

void SoldierCoffin::OnEnable() {
  if (sharedSkinIndex_ == -1)
    sharedSkinIndex_ = eng::Random::Global().Range(0, SkinCountOf(skinCharacter_.Get()));
  if (SkinChanger* skin = skinCharacter_.Get()) skin->ChangeSkin(sharedSkinIndex_);
}

void SoldierCoffin::OnDisable() {
  sharedSkinIndex_ = -1;
}

}  // namespace game
