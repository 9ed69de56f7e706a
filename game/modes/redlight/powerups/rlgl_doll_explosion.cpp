// RLGLDollExplosion: the one-shot offer and the blow-up routine.
#include "modes/redlight/powerups/rlgl_doll_explosion.h"

#include "characters/ragdoll_controller.h"
#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/joint.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh.h"
#include "eng/render/mesh_renderer.h"
#include "eng/routine/delayed_call.h"
#include "eng/routine/wait.h"
#include "eng/ui/button.h"
#include "eng/ui/ui_image.h"
#include "flow/sound_manager.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/obstacles/hazard_hits.h"
#include "modes/redlight/powerups/doll_hit_ground_listener.h"
#include "modes/redlight/powerups/mine.h"
#include "modes/redlight/powerups/offer_video.h"
#include "modes/redlight/rlgl_manager.h"

namespace game {
namespace {

// One click uses up the offer and, once granted, starts a routine that stages the blow-up. The
// routine spawns the mines, prepares the doll's rag doll and landing listener, lights the fuses
// and destroys the Doll component. After the fuse it throws the hip, and after a settling time it
// changes the hip's layer. One flag limits the clicks and another keeps a second routine from
// starting.
Doll* LevelDoll() {
  RLGLManager* level = RLGLManager::Instance();
  return level ? level->GetDoll() : nullptr;
}

// Gives the doll's visible body a trigger body of its own, joined to the hip, that hears the landing.
void AttachLandingBody(eng::Object& skin, eng::Rigidbody& hip, eng::AudioSource* thud, float mass) {
  auto* body = skin.AddComponent<eng::Rigidbody>();
  body->SetMass(mass);
  auto* box = skin.AddComponent<eng::BoxCollider>();
  // The box takes the mesh's local bounds; without a mesh it keeps its default size.
  if (auto* renderer = skin.GetComponent<eng::MeshRenderer>(); renderer && renderer->GetMesh()) {
    const eng::Bounds& b = renderer->GetMesh()->LocalBounds();
    box->SetCenter(b.center);
    box->SetSize(b.Size());
  }
  // The listener reacts to trigger contacts only, and a trigger does not block the fall.
  box->SetIsTrigger(true);
  // Its quiet period begins now, not at the blast: with a 2 s fuse, landings count from about 1 s
  // after the explosion.
  auto* listener = skin.AddComponent<DollHitGroundListener>();
  listener->SetAudioSource(thud);
  auto* joint = hip.GetObject()->AddComponent<eng::FixedJoint>();
  joint->SetConnectedBody(body);
  // The sound source travels with the falling body.
  if (thud) thud->GetTransform()->SetParent(skin.GetTransform(), true);
}

}  // namespace

void RLGLDollExplosion::Awake() {
  // The first child is shown only while the offer costs a video.
  if (!NeedToWatchAds()) SetChildActive(0, false);
  if (auto* button = GetObject()->GetComponent<eng::Button>()) {
    button->onClick.Add(this, [this] { OnClick(); });
  } else {
    eng::Log::Error("RLGLDollExplosion: {} has no button", GetObject()->Name());
  }
}

void RLGLDollExplosion::SetChildActive(int index, bool active) {
  eng::Transform* t = GetTransform();
  if (t->ChildCount() > index) t->GetChild(index)->GetObject()->SetActive(active);
}

bool RLGLDollExplosion::NeedToWatchAds() {
  return PlayerDataManager::GetLevelAds(LevelType::RedLightGreenLight);
}

void RLGLDollExplosion::OnClick() {
  if (used_) return;
  // Set before the grant is requested, so another click while a video is showing does nothing.
  used_ = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  if (auto* image = GetObject()->GetComponent<eng::UIImage>()) image->SetEnabled(false);
  if (auto* button = GetObject()->GetComponent<eng::Button>()) button->SetInteractable(false);
  SetChildActive(0, false);
  // A video can end long after the click, so the callback checks that this object still exists.
  eng::Ref<RLGLDollExplosion> self(this);
  GrantOrWatchVideo(!NeedToWatchAds(), "RLGLDollExplosion", "video_reward_explode_doll", [self] {
    if (self) self->BlowUpDoll(1);
  });
}

void RLGLDollExplosion::BlowUpDoll(int /*reward*/) {
  if (blowingUp_) return;
  Doll* doll = LevelDoll();
  if (!doll) {
    eng::Log::Error("RLGLDollExplosion: there is no doll to blow up");
    return;
  }
  blowingUp_ = true;
  eng::StartRoutine(this, BlowUp(eng::Ref<Doll>(doll)));
}

std::vector<Mine*> RLGLDollExplosion::SpawnMines() {
  Doll* doll = LevelDoll();
  if (!doll || !mineRing) {
    if (!mineRing) eng::Log::Error("RLGLDollExplosion: no mine ring to spawn");
    return {};
  }
  eng::Object* ring = eng::Instantiate(*mineRing, doll->GetTransform()->Position(), eng::kIdentity);
  if (!ring) return {};
  eng::Scene* scene = doll->GetObject()->GetScene();
  // Puts the ring in the doll's own scene when it was created in a different one.
  if (scene && ring->GetScene() != scene) scene->GetWorld().MoveObjectToScene(ring, *scene);
  return ring->GetComponentsInChildren<Mine>(true);
}

eng::Routine RLGLDollExplosion::BlowUp(eng::Ref<Doll> dollRef) {
  eng::Ref<RLGLDollExplosion> self(this);
  // Scheduled on its own, so the jingle's delay does not hold up the steps below.
  eng::Invoke(
      this,
      [self] {
        if (!self) return;
        if (auto* jingle = self->GetObject()->GetComponent<eng::AudioSource>()) jingle->Play();
      },
      kJingleDelay);

  const std::vector<Mine*> spawned = SpawnMines();
  std::vector<eng::Ref<Mine>> mines(spawned.begin(), spawned.end());
  eng::Object* dollObject = dollRef->GetObject();
  eng::Transform* firstChild =
      dollObject->GetTransform()->ChildCount() > 0 ? dollObject->GetTransform()->GetChild(0) : nullptr;
  // The rag doll and hip are fetched now, while the Doll component still leads to them; the later
  // steps use only these handles.
  eng::Ref<RagdollController> ragdoll =
      firstChild ? firstChild->GetObject()->GetComponent<RagdollController>() : nullptr;
  eng::Ref<eng::Rigidbody> hip = ragdoll ? ragdoll->Hip() : nullptr;
  // The routine carries on without a hip: the mines still go off, but the landing body, the throw
  // and the final layer change are skipped.
  if (!hip) eng::Log::Error("RLGLDollExplosion: the doll has no rag doll to throw");
  SetLayerRecursive(*dollObject, kBlownDollLayer);
  if (eng::Rigidbody* h = hip.Get()) {
    if (auto* skin = dollObject->GetComponentInChildren<eng::MeshRenderer>()) {
      AttachLandingBody(*skin->GetObject(), *h, hitTheGroundAudio.Get(), bodyMass);
    }
  }
  for (const auto& mine : mines) {
    // A mine whose fuse is already lit ignores this call.
    if (mine) mine->Trigger();
  }
  // From here on the level sees no doll: the light stays green and nobody is shot.
  eng::Destroy(dollRef.Get());

  // The first mine's fuse stands for the whole ring, and it is read before the wait because mines
  // remove themselves when they blast. An empty ring gives 0.
  const float fuse = !mines.empty() && mines.front() ? mines.front()->TriggerTime() : 0.0f;
  co_await eng::WaitSeconds(fuse);
  // Handles are looked up again after each wait, since the doll may have been removed meanwhile.
  if (RagdollController* r = ragdoll.Get()) r->SetRagdollActive(true);
  if (eng::Rigidbody* h = hip.Get()) {
    h->AddTorque(kHipTorque, eng::ForceMode::Impulse);
    h->AddForce(kHipVelocityChange, eng::ForceMode::VelocityChange);
  }
  // The fuse is subtracted so that both waits together come to kSettleSeconds from the lighting; a
  // 2 s fuse shortens this one by 2 s.
  co_await eng::WaitSeconds(kSettleSeconds - fuse);
  if (eng::Rigidbody* h = hip.Get()) h->GetObject()->SetLayer(kObstacleLayer);
}

}  // namespace game
