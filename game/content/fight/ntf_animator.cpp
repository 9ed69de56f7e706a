// The fight contestant controller and its stab.
#include "content/fight/ntf_animator.h"
#include "content/characters/contestant_animator.h"

#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"
#include "modes/fight/knife_attack_listener.h"

namespace game {
namespace {

using eng::Bone;

// Supplies the one animator controller that bots and the player both use, along with its stab
// clip, whose keys are placed as fractions of the length so the motion keeps its shape at another
// length. Run and idle follow the "Run" bool, while the stab and the dance are entered by triggers
// from any state.
eng::ClipPtr StabClip(float length) {
  return eng::ClipBuilder("Stab", length)
      .Key(Bone::UpperArmR, 0.0f, {-20, 0, 20})
      .Key(Bone::UpperArmR, length * 0.35f, {-160, 0, 10})
      .Key(Bone::UpperArmR, length * 0.6f, {-75, 0, 0})
      .Key(Bone::UpperArmR, length, {-20, 0, 10})
      .Key(Bone::Chest, length * 0.6f, {18, -12, 0})
      .Key(Bone::Chest, length, {0, 0, 0})
      .Build();
}

}  // namespace

eng::ControllerPtr NTFAnimatorController() {
  // Built on the first call and shared afterwards, so an edit to it reaches every contestant.
  static const eng::ControllerPtr controller = [] {
    using eng::AnimatorConditionMode;
    using eng::AnimatorParameterType;
    auto c = std::make_shared<eng::AnimatorController>();
    for (const char* b : {"Run", "IsSword"}) c->AddParameter(b, AnimatorParameterType::Bool);
    for (const char* i : {"RunValue", "IdleValue", "RandomVictoryValue"})
      c->AddParameter(i, AnimatorParameterType::Int);
    for (const char* t : {"Attack", "IsVictory"}) c->AddParameter(t, AnimatorParameterType::Trigger);
    eng::AnimatorLayer& base = c->Layer(0);
    eng::AnimatorState& idle = c->AddState("Idle", eng::HumanoidClips::Idle());
    eng::AnimatorState& run = c->AddState("Run", eng::HumanoidClips::Run());
    idle.AddTransition(run).When("Run", AnimatorConditionMode::If).Duration(0.1f);
    run.AddTransition(idle).When("Run", AnimatorConditionMode::IfNot).Duration(0.1f);
    // At 0.4 s the arm is fully raised at 0.14 s and the blow lands at 0.24 s.
    eng::AnimatorState& stab = c->AddState("Attack", StabClip(0.4f));
    stab.AddBehaviour<KnifeAttackListener>();
    // Starting from any state lets a stab interrupt running as well as standing.
    base.AddAnyStateTransition(stab).When("Attack", AnimatorConditionMode::If).Duration(0.05f);
    ReturnToRunOrIdle(stab, run, idle);
    eng::AnimatorState& dance = c->AddState("Dance", eng::HumanoidClips::Dance());
    // The dance has no transition of its own back to idle or run, so it holds until another
    // any-state trigger fires.
    base.AddAnyStateTransition(dance).When("IsVictory", AnimatorConditionMode::If).Duration(0.2f);
    return c;
  }();
  return controller;
}

}  // namespace game
