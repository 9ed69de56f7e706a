// The paper-hit player's clips and controller.
#include "content/paper/paper_animator.h"

#include <string>

#include "content/characters/contestant_animator.h"
#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"

namespace game::paper {
namespace {

using eng::Bone;
using eng::ClipBuilder;
using eng::ClipPtr;

// Right arm back over the shoulder, then whipped forward and down; the body turns into it.
ClipPtr ThrowClip() {
  // The arm is fully back at 0.18 s and has whipped through by 0.34 s. The event at 0.32 s
  // therefore releases the paper near the end of the whip; if the keys are retimed,
  // kThrowEventTime must move too. The upper arm, chest and leg end as they began.
  return ClipBuilder("ThrowPaper", 0.7f)
      .Key(Bone::UpperArmR, 0.0f, {0, 0, 10})
      .Key(Bone::UpperArmR, 0.18f, {-160, 0, 20})
      .Key(Bone::UpperArmR, 0.34f, {-60, 0, 10})
      .Key(Bone::UpperArmR, 0.7f, {0, 0, 10})
      .Key(Bone::LowerArmR, 0.18f, {-70, 0, 0})
      .Key(Bone::LowerArmR, 0.34f, {-10, 0, 0})
      .Key(Bone::LowerArmR, 0.7f, {0, 0, 0})
      .Key(Bone::Chest, 0.0f, {0, 0, 0})
      .Key(Bone::Chest, 0.18f, {-8, 25, 0})
      .Key(Bone::Chest, 0.34f, {14, -15, 0})
      .Key(Bone::Chest, 0.7f, {0, 0, 0})
      .Keys(Bone::UpperLegL, {0.0f, 0.7f}, {0, 0, 0})
      .Key(Bone::UpperLegL, 0.3f, {-25, 0, 0})
      .Event(kThrowEventTime, "ThrowPaper")
      .Build();
}

// An open-handed swing across the body at head height.
ClipPtr SlapClip() {
  // The sweep runs from 0.12 to 0.24 s as the chest turns from 30 to -30 degrees. The hit event at
  // 0.22 s falls just before the sweep ends, so keep it inside that span.
  return ClipBuilder("Slap", 0.55f)
      .Key(Bone::UpperArmR, 0.0f, {0, 0, 10})
      .Key(Bone::UpperArmR, 0.12f, {-90, 40, 60})
      .Key(Bone::UpperArmR, 0.24f, {-90, -50, 10})
      .Key(Bone::UpperArmR, 0.55f, {0, 0, 10})
      .Key(Bone::Chest, 0.0f, {0, 0, 0})
      .Key(Bone::Chest, 0.12f, {0, 30, 0})
      .Key(Bone::Chest, 0.24f, {0, -30, 0})
      .Key(Bone::Chest, 0.55f, {0, 0, 0})
      .Event(kSlapEventTime, "SlapHit")
      .Build();
}

// Hands up, shrinking away.
ClipPtr CowerClip() {
  // First and last keys are equal so that the loop has no jump. Only the chest moves, from -12 to
  // -16 degrees and back once a second.
  return ClipBuilder("Cower", 1.0f)
      .Loop()
      .Keys(Bone::UpperArmL, {0.0f, 1.0f}, {-120, 0, -30})
      .Keys(Bone::UpperArmR, {0.0f, 1.0f}, {-120, 0, 30})
      .Keys(Bone::LowerArmL, {0.0f, 1.0f}, {-80, 0, 0})
      .Keys(Bone::LowerArmR, {0.0f, 1.0f}, {-80, 0, 0})
      .Keys(Bone::Chest, {0.0f, 1.0f}, {-12, 0, 0})
      .Key(Bone::Chest, 0.5f, {-16, 0, 0})
      .Keys(Bone::Head, {0.0f, 1.0f}, {15, 0, 0})
      .Build();
}

}  // namespace

eng::ControllerPtr PaperAnimatorController() {
  // Built on the first call and then shared, so a later change to the controller would reach every
  // animator that uses it.
  static const eng::ControllerPtr controller = [] {
    using eng::AnimatorConditionMode;
    using eng::AnimatorParameterType;
    auto c = std::make_shared<eng::AnimatorController>();
    for (const char* t : {"HitPaper", "Slap", "Lose", "IsVictory"})
      c->AddParameter(t, AnimatorParameterType::Trigger);
    for (const char* b : {"Run", "IsSafe"}) c->AddParameter(b, AnimatorParameterType::Bool);
    for (const char* i : {"RandomVictoryValue", "RunValue", "IdleValue"})
      c->AddParameter(i, AnimatorParameterType::Int);
    eng::AnimatorLayer& base = c->Layer(0);
    eng::AnimatorState& idle = c->AddState("Idle", eng::HumanoidClips::Idle());
    eng::AnimatorState& run = c->AddState("Run", eng::HumanoidClips::Run());
    // "Run" names both a state and the bool that drives it; the pair of transitions follows the
    // bool in both directions.
    idle.AddTransition(run).When("Run", AnimatorConditionMode::If).Duration(0.1f);
    run.AddTransition(idle).When("Run", AnimatorConditionMode::IfNot).Duration(0.15f);
    eng::AnimatorState& toss = c->AddState("Throw", ThrowClip());
    eng::AnimatorState& slap = c->AddState("Slap", SlapClip());
    // Both are one-shot actions that may start from any state, and each gets its way back to
    // running or idling here. The "Throw" state answers to the "HitPaper" trigger, not to its own
    // name.
    for (eng::AnimatorState* s : {&toss, &slap}) {
      base.AddAnyStateTransition(*s)
          .When(s == &toss ? "HitPaper" : "Slap", AnimatorConditionMode::If)
          .Duration(0.05f);
      ReturnToRunOrIdle(*s, run, idle);
    }
    // Unlike the throw and the slap, this state gets no return to running or idling.
    eng::AnimatorState& cower = c->AddState("Lose", CowerClip());
    base.AddAnyStateTransition(cower).When("Lose", AnimatorConditionMode::If).Duration(0.15f);
    // Six dances are asked for from two clips. The six has to match the 0..5 range of
    // "RandomVictoryValue".
    const eng::ClipPtr dances[] = {eng::HumanoidClips::Dance(), ContestantCheerClip()};
    AddVictoryDances(*c, dances, 6);
    return c;
  }();
  return controller;
}

}  // namespace game::paper
