// Doll: head turn, eye lights, line of sight, the shooting routine, time-out kills and the songs.
#include "modes/redlight/doll.h"

#include <algorithm>
#include <cmath>

#include "characters/blood_controller.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/render/light.h"
#include "eng/routine/delayed_call.h"
#include "eng/routine/wait.h"
#include "eng/tween/value_tweens.h"
#include "modes/redlight/bullet.h"
#include "modes/redlight/rlgl_character.h"
#include "modes/redlight/rlgl_manager.h"

namespace game {
namespace {

constexpr float kShotVolume = 0.5f;
constexpr float kLightTweenSeconds = 0.1f;
constexpr float kLightOffBusySeconds = 0.5f;

// Gives Characters something to refer to when no level exists; it must be static, as a reference
// to a local would dangle.
const std::vector<Character*>& NoCharacters() {
  static const std::vector<Character*> none;
  return none;
}

}  // namespace

// [SECTION] Start and queries
void Doll::Start() {
  const int count = static_cast<int>(singClips.size());
  singIndexClip =
      ClampSingIndex(singIndexChances.Evaluate(static_cast<float>(eng::Random::Global().Range(0, count))));
  // Below any running time, so the first target need not wait out a delay.
  nextKillTime = -1.0;
  // Takes the pose the head already has, so UpdateHead holds it still until TurnHead asks for
  // another.
  rotation = Head ? Head->LocalRotation() : greenLightRotation;
  eng::StartRoutine(this, KillAllTargets());
}

// Rounds a curve value to a phrase index. With 5 phrases 2.6 gives 3, while 7.2 gives 7, which is
// logged and clamped to 4. With no phrases it returns 0, which is not a valid index, so callers
// check for an empty list before using it.
int Doll::ClampSingIndex(float value) const {
  const int count = static_cast<int>(singClips.size());
  const int index = static_cast<int>(std::lround(value));
  if (count == 0) return 0;
  if (index < 0 || index >= count) {
    eng::Log::Warning("Doll::PlaySound: sing index {} outside the {} phrases", index, count);
    return std::clamp(index, 0, count - 1);
  }
  return index;
}

const std::vector<Character*>& Doll::Characters() const {
  LevelManager* level = LevelManager::Instance();
  return level ? level->Characters() : NoCharacters();
}

bool Doll::IsChecking() const {
  RLGLManager* level = RLGLManager::Instance();
  return level && level->IsRedLight();
}

// Packs the slot index into the upper 32 bits and the generation into the lower: index 3,
// generation 2 gives 12884901890. A reused slot with a new generation has a different key, so a
// newcomer is not taken for the contestant who held the slot before.
uint64_t Doll::Key(const RLGLCharacter* c) {
  const eng::Handle h = c ? static_cast<const eng::Entity*>(c)->GetHandle() : eng::Handle{};
  return (uint64_t{h.index} << 32) | h.generation;
}

bool Doll::IsTargeted(const RLGLCharacter* c) const {
  return targetedCharacter.contains(Key(c));
}

eng::AudioSource* Doll::DollSing() const {
  return dollSing.Get();
}

// [SECTION] Per frame
void Doll::OnUpdate() {
  UpdateHead();
  if (IsChecking()) {
    UpdateLight(true);
    // Only queues targets; the shots come from the KillAllTargets routine at its own pace.
    KillAllMovingCharacters();
  } else {
    UpdateLight(false);
  }
}

void Doll::TurnHead(bool isTurnBack) {
  // A turn asked for while the eyes are going out is dropped, not kept for later, so the caller
  // has to ask again.
  if (isLightBusy) return;
  rotation = isTurnBack ? redlightRotation : greenLightRotation;
}

void Doll::UpdateHead() {
  if (!Head) return;
  // Exponential easing makes the turn independent of frame rate: at speed 5, one frame of 0.1 s
  // covers 39% of the remaining angle, the same as two of 0.05 s. The weight stays below 1, so the
  // head does not overshoot.
  const float weight = 1.0f - std::exp(-headTurnSpeed * eng::Time::DeltaTime());
  Head->SetLocalRotation(eng::Slerp(Head->LocalRotation(), rotation, weight));
}

void Doll::UpdateLight(bool isActive) {
  // Called every frame, so only a change may pass; otherwise the fade would start over each time.
  if (isLightActive == isActive) return;
  isLightActive = isActive;
  for (const auto& ref : laserFXes) {
    eng::Light* light = ref.Get();
    if (!light) continue;
    // Ends a fade still running the other way, or both would write the same intensity.
    eng::KillTweensOf(light);
    eng::Ref<eng::Light> l(light);
    eng::Tween tween = eng::TweenFloat([l] { return l->Intensity(); }, [l](float v) { l->SetIntensity(v); },
                                       isActive ? kLightOnIntensity : 0.0f, kLightTweenSeconds, light)
                           .SetEase(eng::Ease::OutQuad);
    if (isActive) {
      // Full brightness comes 0.2 s after the change: 0.1 s of delay, then 0.1 s of fade. The busy
      // flag is cleared at once, so the head is free to turn.
      tween.SetDelay(kLightTweenSeconds);
      isLightBusy = false;
    }
  }
  // The fade takes 0.1 s but the head is held for 0.5 s. A doll without eye lights is not held at
  // all.
  if (!isActive && !laserFXes.empty()) {
    isLightBusy = true;
    eng::Ref<Doll> self(this);
    eng::Invoke(
        this,
        [self] {
          if (self) self->isLightBusy = false;
        },
        kLightOffBusySeconds);
  }
}

// [SECTION] Seeing and shooting
void Doll::KillAllMovingCharacters() {
  const std::vector<Character*>& list = Characters();
  // Runs from the end, so of several contestants caught in one frame the last in the list is
  // queued first.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    auto* c = dynamic_cast<RLGLCharacter*>(list[static_cast<size_t>(i)]);
    if (c && !c->IsSafe() && c->IsInMotion()) AddTarget(c);
  }
}

// Each contestant is queued once until its key is erased. One hidden by an obstacle is not
// recorded, so it is tested again on the next red-light frame in which it moves.
void Doll::AddTarget(RLGLCharacter* c) {
  if (!c || targetedCharacter.contains(Key(c))) return;
  const eng::Vec3 from = Head ? Head->Position() : GetTransform()->Position();
  const eng::Vec3 to = c->GetTransform()->Position();
  const float distance = eng::Distance(from, to);
  // A target standing right at the head gives the ray no direction, so it counts as seen.
  if (distance > eng::kEpsilon &&
      eng::Physics::Raycast(from, to - from, distance + 2.0f, eng::LayerMask::Bit(kObstacleLayer),
                            eng::QueryTriggerInteraction::Ignore)) {
    return;
  }
  targets.emplace_back(c);
  targetedCharacter.insert(Key(c));
}

eng::Routine Doll::KillAllTargets() {
  for (;;) {
    // Targets left when the light turns green stay queued for the next red light unless Clear is
    // called.
    if (IsChecking() && eng::Time::CurrentTime() >= nextKillTime && !targets.empty()) {
      while (!targets.empty()) {
        eng::Ref<RLGLCharacter> next = targets.front();
        targets.pop_front();
        RLGLCharacter* c = next.Get();
        // Dead or vanished contestants are passed over within the same turn and cost no delay.
        if (!c || c->IsDead()) continue;
        Shoot(c);
        const uint64_t key = Key(c);
        eng::Ref<Doll> self(this);
        // Makes the contestant a possible target again if it outlives the shot. The key is
        // captured rather than the pointer, as the character may be gone by then.
        eng::Invoke(
            this,
            [self, key] {
              if (self) self->targetedCharacter.erase(key);
            },
            kRetargetDelay);
        // One shot per turn: with three live targets and a delay of d, they come at about 0, d and
        // 2d while the light stays red.
        nextKillTime = eng::Time::CurrentTime() + timeDelayEachKill;
        break;
      }
      co_await eng::WaitSeconds(timeDelayEachKill);
    } else {
      co_await eng::NextFrame();
    }
  }
}

eng::Vec3 Doll::AimPoint(const RLGLCharacter* c, const eng::Vec3& muzzle, float bulletSpeed) const {
  // A negative aimHeight selects the body bone instead of a fixed height above the feet.
  const eng::Vec3 now = aimHeight >= 0.0f ? c->GetTransform()->Position() + eng::vec3::kUp * aimHeight
                                          : c->BodyBone()->Position();
  const eng::CharacterController* controller = c->controller.Get();
  if (!leadTargets || bulletSpeed <= 0.0f || !controller || !controller->Enabled()) return now;
  eng::Vec3 velocity = controller->Velocity();
  // Only ground movement is led, so a jump or a fall does not pull the aim up or down.
  velocity.y = 0.0f;
  // Flight time to where the target will be, refined a few times (it runs far slower than the shot).
  eng::Vec3 meet = now;
  // For a runner 50 units away crossing at 5 units/s and a bullet at 50, the first pass gives 1 s
  // of flight and a lead of 5; the second gives about 5.02, and the third hardly changes it.
  for (int i = 0; i < 3; ++i) meet = now + velocity * (eng::Distance(muzzle, meet) / bulletSpeed);
  return meet;
}

void Doll::Shoot(RLGLCharacter* c) {
  // Checked again because the contestant may have reached safety since being queued.
  if (!c || c->IsInvincible() || c->IsSafe()) return;
  eng::Vec3 muzzle = Head ? Head->Position() : GetTransform()->Position();
  if (!shootPositions.empty()) {
    const auto& pick = shootPositions[static_cast<size_t>(
        eng::Random::Global().Range(0, static_cast<int>(shootPositions.size())))];
    if (pick) muzzle = pick->Position();
  }
  eng::Pool* pool = eng::Pool::Current();
  if (!bullet || !pool) {
    eng::Log::Error("Doll::Shoot: no bullet to fire");
  } else {
    // The shot's speed is known only once it exists, so it is spawned on the unled line first; a
    // speed of 0 asks AimPoint for that.
    const eng::Vec3 straight = eng::Normalized(AimPoint(c, muzzle, 0.0f) - muzzle);
    if (eng::Object* shot = pool->Spawn(*bullet, muzzle + straight, eng::LookRotation(straight))) {
      // The shot's own speed decides how far ahead of a runner it aims.
      if (auto* b = shot->GetComponent<Bullet>()) {
        const eng::Vec3 aim = eng::Normalized(AimPoint(c, muzzle, b->PresetSpeed()) - muzzle);
        shot->GetTransform()->SetPositionAndRotation(muzzle + aim, eng::LookRotation(aim));
        // The velocity given at launch follows the spawn rotation, so it is set again along the
        // corrected aim.
        if (b->rigidbody) b->rigidbody->SetVelocity(aim * b->speed);
      }
    }
  }
  Laugh();
  if (eng::AudioSource* source = dollSing.Get()) {
    if (eng::ClipRef clip = GetAudioClip(Sound::Shoot)) source->PlayOneShot(clip, kShotVolume);
  }
}

void Doll::Laugh() {
  eng::AudioSource* source = dollLaugh.Get();
  // The song plays on this same source, so a laugh does not cut off a phrase still being sung.
  if (!source || source->IsPlaying() || dieClips.empty()) return;
  source->SetClip(
      dieClips[static_cast<size_t>(eng::Random::Global().Range(0, static_cast<int>(dieClips.size())))]);
  source->Play();
}

void Doll::Kill(RLGLCharacter* c) {
  KillWithoutBullet(c, fxBlood, dollSing.Get(), GetAudioClip(Sound::Shoot));
}

void Doll::KillAllUnsafe() {
  // Takes at most one contestant per call, so clearing the field needs repeated calls.
  KillFirstUnsafe(Characters(), fxBlood, dollSing.Get(), GetAudioClip(Sound::Shoot));
}

void Doll::Clear() {
  // Both go together: a key left without its queue entry would keep AddTarget from queueing that
  // contestant.
  targets.clear();
  targetedCharacter.clear();
}

// [SECTION] Sounds
void Doll::PlaySound(Sound sound) {
  if (sound == Sound::Sing) {
    eng::AudioSource* source = dollLaugh.Get();
    if (source && !singClips.empty()) {
      source->SetClip(singClips[static_cast<size_t>(ClampSingIndex(static_cast<float>(singIndexClip)))]);
      source->Play();
    }
    // Chosen after the current phrase has started, so GetCurrentSingLength describes the next
    // phrase from here on. Ask for the length before calling PlaySound.
    singIndexClip = ClampSingIndex(singIndexChances.Evaluate(eng::Random::Global().Value()));
    return;
  }
  eng::AudioSource* source = dollSing.Get();
  eng::ClipRef clip = GetAudioClip(sound);
  if (source && clip) source->PlayOneShot(clip, 1.0f);
}

eng::ClipRef Doll::GetAudioClip(Sound sound) const {
  if (sound == Sound::Sing) {
    if (singClips.empty()) return nullptr;
    return singClips[static_cast<size_t>(
        std::clamp(singIndexClip, 0, static_cast<int>(singClips.size()) - 1))];
  }
  // The enum value is the index into `clips`, so their order must match. A value past the end
  // gives null, which callers test.
  const auto index = static_cast<size_t>(sound);
  return index < clips.size() ? clips[index] : nullptr;
}

float Doll::GetCurrentSingLength() const {
  // The lengths are a separate list in the order of singClips; one that is too short yields 0 and
  // an error.
  if (singIndexClip < 0 || singIndexClip >= static_cast<int>(singClipsLength.size())) {
    eng::Log::Error("Doll::GetCurrentSingLength: no length for phrase {}", singIndexClip);
    return 0.0f;
  }
  return singClipsLength[static_cast<size_t>(singIndexClip)];
}

void Doll::PrintTime() const {
  for (size_t i = 0; i < clips.size(); ++i) {
    eng::Log::Error("Doll clip {}: {} s", i, clips[i] ? clips[i]->Length() : 0.0f);
  }
}

// [SECTION] Kills without a bullet
void KillWithoutBullet(RLGLCharacter* c, const eng::Template* fxBlood, eng::AudioSource* sound,
                       const eng::ClipRef& shootClip) {
  // DieOf stands last because it does the killing; the checks before it must be able to refuse
  // first.
  if (!c || c->IsInvincible() || c->IsSafe() || !c->DieOf(DeathCause::TimeUp)) return;
  eng::Random& random = eng::Random::Global();
  const auto& bodies = c->Rigidbodies();
  // Without bodies there is no push and no blood, but the shot is still heard.
  eng::Rigidbody* body = bodies.empty()
                             ? nullptr
                             : bodies[static_cast<size_t>(random.Range(0, static_cast<int>(bodies.size())))];
  const eng::Vec3 u = random.InsideUnitSphere();
  // The random vector sets both the push and the place of the blood, so they lie on the same side.
  // For (0, 0.5, 0) the impulse is 100 + 20 = 120 straight up.
  if (body) body->AddForce(u * 200.0f + eng::vec3::kUp * 20.0f, eng::ForceMode::Impulse);
  eng::Pool* pool = eng::Pool::Current();
  if (fxBlood && pool && body) {
    if (eng::Object* fx = pool->Spawn(*fxBlood, body->GetTransform()->TransformPoint(u), eng::kIdentity,
                                      body->GetObject())) {
      // Sets the offset in the body's own space, so the blood moves along with the limb.
      fx->GetTransform()->SetLocalPosition(u);
      if (auto* blood = fx->GetComponent<BloodController>()) blood->SplashBlood();
    }
  }
  if (sound && shootClip) sound->PlayOneShot(shootClip, kShotVolume);
}

void KillFirstUnsafe(const std::vector<Character*>& characters, const eng::Template* fxBlood,
                     eng::AudioSource* sound, const eng::ClipRef& shootClip) {
  for (int i = static_cast<int>(characters.size()) - 1; i >= 0; --i) {
    auto* c = dynamic_cast<RLGLCharacter*>(characters[static_cast<size_t>(i)]);
    if (!c || c->IsSafe()) continue;
    KillWithoutBullet(c, fxBlood, sound, shootClip);
    // The search ends at the last unsafe contestant in the list, whether or not the kill took
    // effect.
    return;
  }
}

}  // namespace game
