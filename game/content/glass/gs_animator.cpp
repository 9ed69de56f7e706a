// The glass-bridge contestant controller and its clips.
#include "content/glass/gs_animator.h"

#include <string>

#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"

namespace game {
namespace {

using eng::Bone;
using eng::ClipBuilder;
using eng::ClipPtr;

// Knees up and arms thrown up: the leap from panel to panel.
ClipPtr JumpClip() {
  // Both ends of every key pair hold the same value, so this is a still pose; the movement comes
  // from the contestant's own travel and the blends in and out.
  return ClipBuilder("Jump", 1.0f)
      .Loop()
      .Keys(Bone::UpperLegL, {0.0f, 1.0f}, {-70, 0, 0})
      .Keys(Bone::UpperLegR, {0.0f, 1.0f}, {-40, 0, 0})
      .Keys(Bone::LowerLegL, {0.0f, 1.0f}, {90, 0, 0})
      .Keys(Bone::LowerLegR, {0.0f, 1.0f}, {60, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 1.0f}, {0, 0, -150})
      .Keys(Bone::UpperArmR, {0.0f, 1.0f}, {0, 0, 150})
      .Build();
}

// Arms and legs flailing: pushed through the air or falling into the pit.
ClipPtr FlailClip(const std::string& name, float length) {
  // Each swinging bone starts and ends on the same value with a different one at the half, so the
  // loop closes without a jump. The sides are out of step: at time 0 the left arm is at 160
  // degrees and the right at 110, and halfway they have swapped.
  return ClipBuilder(name, length)
      .Loop()
      .Keys(Bone::UpperArmL, {0.0f, length}, {0, 0, -160})
      .Key(Bone::UpperArmL, length * 0.5f, {0, 0, -110})
      .Keys(Bone::UpperArmR, {0.0f, length}, {0, 0, 110})
      .Key(Bone::UpperArmR, length * 0.5f, {0, 0, 160})
      .Keys(Bone::UpperLegL, {0.0f, length}, {-40, 0, 0})
      .Key(Bone::UpperLegL, length * 0.5f, {20, 0, 0})
      .Keys(Bone::UpperLegR, {0.0f, length}, {20, 0, 0})
      .Key(Bone::UpperLegR, length * 0.5f, {-40, 0, 0})
      .Keys(Bone::Head, {0.0f, length}, {-25, 0, 0})
      .Build();
}

// A cheering hop: the hips rise 0.25 and come back within 0.6 s while the arms stay up.
ClipPtr ArmsUpClip() {
  return ClipBuilder("ArmsUp", 0.6f)
      .Loop()
      .Hips(0.0f, {0, 0, 0})
      .Hips(0.3f, {0, 0.25f, 0})
      .Hips(0.6f, {0, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 0.6f}, {0, 0, -170})
      .Keys(Bone::UpperArmR, {0.0f, 0.6f}, {0, 0, 170})
      .Build();
}

}  // namespace

// Builds the graph on the first call and hands the same controller to every caller, so a change
// made through one pointer reaches all contestants.
eng::ControllerPtr GSAnimatorController() {
  static const eng::ControllerPtr controller = [] {
    using eng::AnimatorConditionMode;
    using eng::AnimatorParameterType;
    auto c = std::make_shared<eng::AnimatorController>();
    for (const char* b : {"IsRunning", "IsJumping", "IsDead"})
      c->AddParameter(b, AnimatorParameterType::Bool);
    for (const char* i : {"RandomVictoryValue", "RunValue", "IdleValue"})
      c->AddParameter(i, AnimatorParameterType::Int);
    for (const char* t : {"GetPushed", "StandUp", "Fall", "Win"})
      c->AddParameter(t, AnimatorParameterType::Trigger);
    eng::AnimatorLayer& base = c->Layer(0);

    // These references are used after more states are added, so AddState has to keep earlier
    // states at stable addresses.
    eng::AnimatorState& idle = c->AddState("Idle", eng::HumanoidClips::Idle());
    eng::AnimatorState& run = c->AddState("Run", eng::HumanoidClips::Run());
    eng::AnimatorState& jump = c->AddState("Jump", JumpClip());
    eng::AnimatorState& pushed = c->AddState("GetPushed", FlailClip("Pushed", 0.5f));
    eng::AnimatorState& fall = c->AddState("Fall", FlailClip("Fall", 0.35f));
    idle.AddTransition(run).When("IsRunning", AnimatorConditionMode::If).Duration(0.1f);
    run.AddTransition(idle).When("IsRunning", AnimatorConditionMode::IfNot).Duration(0.1f);
    for (eng::AnimatorState* from : {&idle, &run}) {
      from->AddTransition(jump).When("IsJumping", AnimatorConditionMode::If).Duration(0.08f);
    }
    // A landing goes through idle even for a runner; if "IsRunning" is still set, the idle-to-run
    // transition picks it up from there.
    jump.AddTransition(idle).When("IsJumping", AnimatorConditionMode::IfNot).Duration(0.1f);
    // A push can interrupt whatever is playing. The flail then loops until "StandUp" is triggered
    // or another any-state transition takes over.
    base.AddAnyStateTransition(pushed).When("GetPushed", AnimatorConditionMode::If).Duration(0.05f);
    pushed.AddTransition(idle).When("StandUp", AnimatorConditionMode::If).Duration(0.1f);
    base.AddAnyStateTransition(fall).When("Fall", AnimatorConditionMode::If).Duration(0.05f);
    // The fall lasts only while "IsDead" is true, so set that bool along with the "Fall" trigger;
    // with it false, the state is free to return to idle at once.
    fall.AddTransition(idle).When("IsDead", AnimatorConditionMode::IfNot).Duration(0.1f);

    const ClipPtr dances[] = {eng::HumanoidClips::Dance(), ArmsUpClip()};
    for (int i = 0; i < 7; ++i) {
      // Two clips serve seven states: even numbers use the dance, odd ones the hop. Speed rises
      // from 0.8 for Dance0 to 1.28 for Dance6, so contestants sharing a clip don't move in step.
      eng::AnimatorState& dance = c->AddState("Dance" + std::to_string(i), dances[i % 2]);
      dance.SetSpeed(0.8f + 0.08f * static_cast<float>(i));
      // Both conditions must hold, so "RandomVictoryValue" has to be set before "Win" is
      // triggered. A value outside 0..6 matches no dance.
      base.AddAnyStateTransition(dance)
          .When("Win", AnimatorConditionMode::If)
          .When("RandomVictoryValue", AnimatorConditionMode::Equals, static_cast<float>(i))
          .Duration(0.2f);
    }
    return c;
  }();
  return controller;
}

}  // namespace game
