// Marble: the throw, the rest test and the colour.
#include "modes/marbles/marble.h"

#include "eng/core/log.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "eng/routine/wait.h"
#include "flow/sound_manager.h"
#include "modes/marbles/data_color.h"
#include "modes/marbles/level_marble_manager.h"

namespace game {

// Gives a marble its colour and its motion: Init stores the level, SetupSkin colours the marble
// from that level's list, AddForce launches it, and Stop and IsStop end or test its motion. Init
// must come before SetupSkin, since without a level there is no colour to give. A missing body
// turns the push and the stop into no-ops.
Marble::Marble() {
  SetCallbacks(0);
}
Marble::~Marble() = default;

void Marble::Init(LevelMarbleManager* lvlManager) {
  lvlManager_ = lvlManager;
}

void Marble::AddForce(const eng::Vec3& dir) {
  if (eng::Rigidbody* body = rigi.Get()) body->AddForce(dir * force, eng::ForceMode::Impulse);
  eng::StartRoutine(this, PlayLandingSound());
}

eng::Routine Marble::PlayLandingSound() {
  co_await eng::WaitSeconds(timeDelaySoundLanding);
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayFxSound(SoundManager::GameSound::Marble_Landing);
}

void Marble::Stop() {
  // A kinematic body is left alone because velocities do not drive it.
  if (eng::Rigidbody* body = rigi.Get(); body && !body->IsKinematic()) {
    body->SetVelocity(eng::Vec3(0.0f));
    body->SetAngularVelocity(eng::Vec3(0.0f));
  }
}

bool Marble::IsStop() const {
  const eng::Rigidbody* body = rigi.Get();
  // Only linear speed counts, so a marble spinning on the spot is at rest; 0.1 passes, 0.11 does
  // not.
  return !body || eng::Length(body->Velocity()) <= kRestSpeed;
}

void Marble::SetupSkin(int id) {
  const LevelMarbleManager* level = lvlManager_.Get();
  const DataColor* data = level ? level->DataMarble.Get() : nullptr;
  eng::MeshRenderer* renderer = rendererMarble.Get();
  if (!data || !renderer || id < 0 || id >= static_cast<int>(data->ListColorMarble.size())) {
    eng::Log::Warning("Marble::SetupSkin: no colour {} to give", id);
    return;
  }
  if (!materialBlock_) materialBlock_ = std::make_unique<eng::MaterialPropertyBlock>();
  // Starts from the renderer's current block, so writing it back changes only the colour.
  renderer->GetPropertyBlock(*materialBlock_);
  materialBlock_->SetColor("_BaseColor", data->ListColorMarble[static_cast<size_t>(id)]);
  renderer->SetPropertyBlock(*materialBlock_);
}

}  // namespace game
