// Character base: finding its parts, registration, dressing, death and giving the number back.
#include "characters/character.h"

#include "characters/mover.h"
#include "characters/skin_changer.h"
#include "eng/anim/animator.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"

namespace game {

// The name is hashed on the first call and the id kept in a function-local static, so later calls
// skip the string work.
int Character::RunValueHash() {
  static const int id = eng::Animator::StringToHash("RunValue");
  return id;
}

int Character::IdleValueHash() {
  static const int id = eng::Animator::StringToHash("IdleValue");
  return id;
}

game::Mover* Character::Mover() const {
  return mover.Get();
}
SkinChanger* Character::SkinCharacter() const {
  return skinCharacter.Get();
}
eng::Animator* Character::Animator() const {
  return animator.Get();
}
eng::AudioSource* Character::AudioSource() const {
  return audioSource.Get();
}

// Returns -1 when there is no skin; Release relies on negative meaning there is nothing to give
// back.
int Character::Number() const {
  const SkinChanger* skin = skinCharacter.Get();
  return skin ? skin->Number() : -1;
}

void Character::Awake() {
  eng::Object* o = GetObject();
  mover = o->GetComponent<game::Mover>();
  skinCharacter = o->GetComponent<SkinChanger>();
  audioSource = o->GetComponent<eng::AudioSource>();
  eng::Transform* t = GetTransform();
  // Only the first child is searched, and the count check keeps GetChild(0) from running on a
  // childless object.
  animator = t->ChildCount() > 0 ? t->GetChild(0)->GetObject()->GetComponent<eng::Animator>() : nullptr;
  if (eng::Animator* a = animator.Get()) {
    eng::Random& random = eng::Random::Global();
    // The upper end is excluded, so a total of 5 draws 0 to 4.
    a->SetInteger(RunValueHash(), random.Range(0, TotalRunValue));
    a->SetInteger(IdleValueHash(), random.Range(0, TotalIdleValue));
  }
  if (LevelManager* level = LevelManager::Instance()) {
    level->Register(this);
    // The player flag is read here once, so a subclass must set it before calling this base hook,
    // as CharacterLobby does.
    if (IsPlayer()) level->RegisterPlayer(this);
  }
}

void Character::Start() {
  if (SkinChanger* skin = skinCharacter.Get()) skin->Init(this);
}

void Character::OnDestroy() {
  Release();
}

// Reached from Die and again from OnDestroy, so each step has to tolerate a second run.
void Character::Release() {
  if (LevelManager* level = LevelManager::Instance()) level->Unregister(this);
  if (numberReturned_) return;
  const int number = Number();
  GameManager* gm = GameManager::Instance();
  // Leaving before the flag is set lets a later call still return the number.
  if (number < 0 || !gm) return;
  numberReturned_ = true;
  gm->ReturnNumber(number);
}

void Character::Victory() {
  if (SkinChanger* skin = skinCharacter.Get()) skin->ChangeToWinTexture();
}

bool Character::Die() {
  if (isDead_) return false;
  // Set before the event, so a listener that calls Die again is stopped by the guard above.
  isDead_ = true;
  // Listeners run before Release, while this call has not yet unregistered the character or
  // returned its number.
  OnDie.Invoke(this);
  if (SkinChanger* skin = skinCharacter.Get()) skin->ChangeToDieTexture();
  Release();
  return true;
}

}  // namespace game
