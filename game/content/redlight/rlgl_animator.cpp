// The red-light contestant controller and its clips.
#include "content/redlight/rlgl_animator.h"

#include "content/characters/contestant_animator.h"

#include <string>
#include <vector>

#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"

namespace game {
namespace {

using eng::Bone;
using eng::ClipBuilder;
using eng::ClipPtr;
using eng::Vec3;

// Builds the state machine that all red-light contestants share, together with the clips made for
// it from bone angles keyed over time. Gameplay steers it through parameters: bools and triggers
// decide when to change state, and integers choose among run and freeze variants. The fall, lying
// and stand-up clips form a chain whose end poses must agree, or contestants would jump between
// them. The whole machine is assembled on the first call to RLGLAnimatorController and reused
// afterwards.
struct PoseKey {
  Bone bone;
  Vec3 euler;
};

// A held pose: every key at the start and the end of a one-second loop.
ClipPtr Pose(const std::string& name, const std::vector<PoseKey>& keys, Vec3 hips = {0, 0, 0}) {
  // Equal keys at both ends keep the pose still and let the loop join without a jump. The hips
  // offset is separate from the bone angles: Freeze3 uses it to sink 0.26 into a squat, and
  // Freeze8 to rise 0.05 onto its toes.
  ClipBuilder b(name, 1.0f);
  b.Loop();
  for (const PoseKey& k : keys) b.Keys(k.bone, {0.0f, 1.0f}, k.euler);
  b.Hips(0.0f, hips).Hips(1.0f, hips);
  return b.Build();
}

// Ten ways of stopping dead in the middle of a run.
std::vector<ClipPtr> FreezePoses() {
  // The order matters: a pose's position here is the RandomValue that selects it, so "Freeze3"
  // must stay fourth. Freeze0 and Freeze1 are mirror images, with left and right exchanged and the
  // sideways arm angles negated.
  return {
      Pose("Freeze0", {{Bone::UpperLegL, {-35, 0, 0}},
                       {Bone::UpperLegR, {25, 0, 0}},
                       {Bone::LowerLegR, {35, 0, 0}},
                       {Bone::UpperArmL, {35, 0, -8}},
                       {Bone::UpperArmR, {-40, 0, 8}},
                       {Bone::LowerArmR, {-30, 0, 0}}}),
      Pose("Freeze1", {{Bone::UpperLegR, {-35, 0, 0}},
                       {Bone::UpperLegL, {25, 0, 0}},
                       {Bone::LowerLegL, {35, 0, 0}},
                       {Bone::UpperArmR, {35, 0, 8}},
                       {Bone::UpperArmL, {-40, 0, -8}},
                       {Bone::LowerArmL, {-30, 0, 0}}}),
      Pose("Freeze2", {{Bone::UpperLegR, {-60, 0, 0}},
                       {Bone::LowerLegR, {80, 0, 0}},
                       {Bone::UpperArmL, {0, 0, -80}},
                       {Bone::UpperArmR, {0, 0, 80}},
                       {Bone::Chest, {0, 0, 6}}}),
      Pose("Freeze3",
           {{Bone::UpperLegL, {-70, 0, -6}},
            {Bone::UpperLegR, {-70, 0, 6}},
            {Bone::LowerLegL, {95, 0, 0}},
            {Bone::LowerLegR, {95, 0, 0}},
            {Bone::FootL, {-25, 0, 0}},
            {Bone::FootR, {-25, 0, 0}},
            {Bone::Chest, {20, 0, 0}},
            {Bone::UpperArmL, {-50, 0, -10}},
            {Bone::UpperArmR, {-50, 0, 10}}},
           {0, -0.26f, -0.08f}),
      Pose("Freeze4", {{Bone::UpperArmL, {0, 0, -165}},
                       {Bone::UpperArmR, {0, 0, 165}},
                       {Bone::Head, {-15, 0, 0}},
                       {Bone::UpperLegL, {-10, 0, 0}}}),
      Pose("Freeze5", {{Bone::Chest, {28, 0, 0}},
                       {Bone::UpperArmL, {45, 0, -10}},
                       {Bone::UpperArmR, {45, 0, 10}},
                       {Bone::UpperLegL, {-45, 0, 0}},
                       {Bone::LowerLegL, {40, 0, 0}},
                       {Bone::UpperLegR, {20, 0, 0}},
                       {Bone::Head, {-20, 0, 0}}}),
      Pose("Freeze6", {{Bone::UpperArmL, {0, 0, -140}},
                       {Bone::LowerArmL, {0, 0, -80}},
                       {Bone::UpperArmR, {0, 0, 140}},
                       {Bone::LowerArmR, {0, 0, 80}},
                       {Bone::Head, {0, 0, 12}}}),
      Pose("Freeze7", {{Bone::UpperArmL, {0, 0, -90}},
                       {Bone::UpperArmR, {0, 0, 90}},
                       {Bone::UpperLegR, {0, 0, 30}},
                       {Bone::Chest, {0, 0, -12}},
                       {Bone::Head, {0, 0, -10}}}),
      Pose("Freeze8",
           {{Bone::FootL, {35, 0, 0}},
            {Bone::FootR, {35, 0, 0}},
            {Bone::UpperArmL, {-60, 0, -5}},
            {Bone::UpperArmR, {-60, 0, 5}},
            {Bone::Head, {-10, 0, 0}}},
           {0, 0.05f, 0}),
      Pose("Freeze9", {{Bone::UpperArmR, {-95, 0, 0}},
                       {Bone::UpperArmL, {20, 0, -15}},
                       {Bone::UpperLegL, {-25, 0, 0}},
                       {Bone::LowerLegL, {20, 0, 0}},
                       {Bone::Chest, {10, 20, 0}}}),
  };
}

// Falling flat on the face, from standing.
ClipPtr FallClip(const std::string& name, float length) {
  // Tips the hips by 88 degrees while lowering them by 0.62, which lays the body almost flat. The
  // last keys are the pose that LyingClip holds, so change both together. The clip does not loop,
  // because the controller moves on to Lying when it ends.
  return ClipBuilder(name, length)
      .Key(Bone::Hips, 0.0f, {0, 0, 0})
      .Key(Bone::Hips, length, {88, 0, 0})
      .Hips(0.0f, {0, 0, 0})
      .Hips(length, {0, -0.62f, 0.1f})
      .Key(Bone::UpperArmL, 0.0f, {0, 0, 0})
      .Key(Bone::UpperArmL, length, {-150, 0, -20})
      .Key(Bone::UpperArmR, 0.0f, {0, 0, 0})
      .Key(Bone::UpperArmR, length, {-150, 0, 20})
      .Key(Bone::Head, length, {-40, 0, 0})
      .Key(Bone::UpperLegL, length, {-8, 0, 0})
      .Key(Bone::UpperLegR, length, {6, 0, 0})
      .Build();
}

// Holds the final pose of FallClip on a two-second loop. Only the head moves, turning 15 degrees
// by the middle and back again, so a contestant on the ground does not look frozen.
ClipPtr LyingClip() {
  return ClipBuilder("Lying", 2.0f)
      .Loop()
      .Keys(Bone::Hips, {0.0f, 2.0f}, {88, 0, 0})
      .Hips(0.0f, {0, -0.62f, 0.1f})
      .Hips(2.0f, {0, -0.62f, 0.1f})
      .Keys(Bone::UpperArmL, {0.0f, 2.0f}, {-150, 0, -20})
      .Keys(Bone::UpperArmR, {0.0f, 2.0f}, {-150, 0, 20})
      .Keys(Bone::Head, {0.0f, 2.0f}, {-40, 0, 0})
      .Key(Bone::Head, 1.0f, {-40, 15, 0})
      .Keys(Bone::UpperLegL, {0.0f, 2.0f}, {-8, 0, 0})
      .Keys(Bone::UpperLegR, {0.0f, 2.0f}, {6, 0, 0})
      .Build();
}

// Starts from the hips, arm and left-leg pose of LyingClip and ends with every keyed bone at zero,
// ready to blend into Idle. Halfway, at 0.25 seconds for the 0.5 used here, the left thigh is
// raised 90 degrees and the knee bent 100, so the body rises over that foot instead of swinging up
// like a plank.
ClipPtr StandUpClip(float length) {
  const float mid = length * 0.5f;
  return ClipBuilder("StandUp", length)
      .Key(Bone::Hips, 0.0f, {88, 0, 0})
      .Key(Bone::Hips, mid, {40, 0, 0})
      .Key(Bone::Hips, length, {0, 0, 0})
      .Hips(0.0f, {0, -0.62f, 0.1f})
      .Hips(mid, {0, -0.35f, 0.05f})
      .Hips(length, {0, 0, 0})
      .Key(Bone::UpperLegL, 0.0f, {-8, 0, 0})
      .Key(Bone::UpperLegL, mid, {-90, 0, 0})
      .Key(Bone::UpperLegL, length, {0, 0, 0})
      .Key(Bone::LowerLegL, mid, {100, 0, 0})
      .Key(Bone::LowerLegL, length, {0, 0, 0})
      .Key(Bone::UpperArmL, 0.0f, {-150, 0, -20})
      .Key(Bone::UpperArmL, mid, {-30, 0, -10})
      .Key(Bone::UpperArmL, length, {0, 0, 0})
      .Key(Bone::UpperArmR, 0.0f, {-150, 0, 20})
      .Key(Bone::UpperArmR, mid, {-30, 0, 10})
      .Key(Bone::UpperArmR, length, {0, 0, 0})
      .Build();
}

// The arms reach full stretch at 40 percent of the length, 0.16 seconds into the 0.4 used here,
// and take the longer remainder to come back. They end at -20 rather than zero, leaving the blend
// out of the state to cover the rest.
ClipPtr ShoveClip(float length) {
  return ClipBuilder("Push", length)
      .Key(Bone::UpperArmL, 0.0f, {-30, 0, 0})
      .Key(Bone::UpperArmL, length * 0.4f, {-85, 0, -5})
      .Key(Bone::UpperArmL, length, {-20, 0, 0})
      .Key(Bone::UpperArmR, 0.0f, {-30, 0, 0})
      .Key(Bone::UpperArmR, length * 0.4f, {-85, 0, 5})
      .Key(Bone::UpperArmR, length, {-20, 0, 0})
      .Key(Bone::Chest, length * 0.4f, {15, 0, 0})
      .Key(Bone::Chest, length, {0, 0, 0})
      .Key(Bone::UpperLegL, length * 0.4f, {-30, 0, 0})
      .Key(Bone::UpperLegR, length * 0.4f, {20, 0, 0})
      .Build();
}

// Arms and chest hold still while the legs swing in opposite phase: the left goes from -35 to 10
// and back as the right does the reverse. Start and end keys match, so the 0.8 second stride loops
// cleanly.
ClipPtr PushBoxClip() {
  return ClipBuilder("PushBox", 0.8f)
      .Loop()
      .Keys(Bone::UpperArmL, {0.0f, 0.8f}, {-80, 0, -5})
      .Keys(Bone::UpperArmR, {0.0f, 0.8f}, {-80, 0, 5})
      .Keys(Bone::Chest, {0.0f, 0.8f}, {22, 0, 0})
      .Keys(Bone::UpperLegL, {0.0f, 0.8f}, {-35, 0, 0})
      .Key(Bone::UpperLegL, 0.4f, {10, 0, 0})
      .Keys(Bone::UpperLegR, {0.0f, 0.8f}, {10, 0, 0})
      .Key(Bone::UpperLegR, 0.4f, {-35, 0, 0})
      .Build();
}

// The arm is raised by 30 percent of the length and strikes down by 55 percent, which is 0.12 and
// 0.22 seconds for a 0.4 second clip. The chest leans and twists at the moment of the strike, so
// its key must move along with the arm's.
ClipPtr StabClip(float length) {
  return ClipBuilder("Attack", length)
      .Key(Bone::UpperArmR, 0.0f, {-20, 0, 20})
      .Key(Bone::UpperArmR, length * 0.3f, {-150, 0, 10})
      .Key(Bone::UpperArmR, length * 0.55f, {-70, 0, 0})
      .Key(Bone::UpperArmR, length, {-20, 0, 10})
      .Key(Bone::LowerArmR, length * 0.3f, {-40, 0, 0})
      .Key(Bone::LowerArmR, length, {-10, 0, 0})
      .Key(Bone::Chest, length * 0.55f, {18, -10, 0})
      .Key(Bone::Chest, length, {0, 0, 0})
      .Build();
}

// The forearm swings twice per loop, between 35 and -25, while hips and head sway once. The keys
// at 0.25 and 0.75 are added after the later ones, so this relies on the builder accepting keys
// out of time order.
ClipPtr WaveClip() {
  return ClipBuilder("Wave", 1.0f)
      .Loop()
      .Keys(Bone::UpperArmR, {0.0f, 1.0f}, {0, 0, 150})
      .Keys(Bone::LowerArmR, {0.0f, 0.5f, 1.0f}, {0, 0, 35})
      .Key(Bone::LowerArmR, 0.25f, {0, 0, -25})
      .Key(Bone::LowerArmR, 0.75f, {0, 0, -25})
      .Keys(Bone::Hips, {0.0f, 1.0f}, {0, 0, 4})
      .Key(Bone::Hips, 0.5f, {0, 0, -4})
      .Keys(Bone::Head, {0.0f, 1.0f}, {0, 10, 6})
      .Key(Bone::Head, 0.5f, {0, -10, -6})
      .Build();
}

}  // namespace

// The static is initialised once, by the first caller, and every contestant then gets the same
// controller. Changing its states or transitions at run time would therefore affect all of them.
eng::ControllerPtr RLGLAnimatorController() {
  static const eng::ControllerPtr controller = [] {
    using eng::AnimatorConditionMode;
    using eng::AnimatorParameterType;
    auto c = std::make_shared<eng::AnimatorController>();
    // Transitions refer to parameters by these exact strings, as must the code that sets them.
    for (const char* b : {"Run", "IsSafe", "BoxAhead", "WallAhead"})
      c->AddParameter(b, AnimatorParameterType::Bool);
    for (const char* i : {"RunValue", "IdleValue", "RandomValue", "RandomVictoryValue"}) {
      c->AddParameter(i, AnimatorParameterType::Int);
    }
    for (const char* t : {"Push", "GetPushed", "Slip", "StandUp", "Attack", "IsVictory"}) {
      c->AddParameter(t, AnimatorParameterType::Trigger);
    }
    eng::AnimatorLayer& base = c->Layer(0);

    eng::AnimatorState& idle = c->AddState("Idle", eng::HumanoidClips::Idle());
    // Pointers to the states are kept while more are added, so this depends on the controller not
    // moving states it already holds.
    std::vector<eng::AnimatorState*> runs;
    for (int i = 0; i < 5; ++i) {
      eng::AnimatorState& run = c->AddState("Run" + std::to_string(i), eng::HumanoidClips::Run());
      // All five runs play the same clip at speeds of 0.9, 0.95, 1.0, 1.05 and 1.1, which stops
      // the crowd from striding in step.
      run.SetSpeed(0.9f + 0.05f * static_cast<float>(i));
      runs.push_back(&run);
    }
    std::vector<eng::AnimatorState*> freezes;
    // States are added in list order, so the index in freezes equals the number in the pose's name
    // and the RandomValue tested below.
    for (const ClipPtr& pose : FreezePoses()) freezes.push_back(&c->AddState(pose->Name(), pose));
    eng::AnimatorState& pushBox = c->AddState("PushBox", PushBoxClip());

    // Starting a run from a standstill or a freeze; stopping into a freeze pose.
    auto toRuns = [&](eng::AnimatorState& from) {
      // Both conditions must hold, so RunValue has to be within 0 to 4 or the contestant stays
      // where it is. With Run set and RunValue 3 it enters Run3, at speed 1.05.
      for (int i = 0; i < 5; ++i) {
        from.AddTransition(*runs[static_cast<size_t>(i)])
            .When("Run", AnimatorConditionMode::If)
            .When("RunValue", AnimatorConditionMode::Equals, static_cast<float>(i))
            .Duration(0.1f);
      }
    };
    toRuns(idle);
    for (eng::AnimatorState* f : freezes) toRuns(*f);
    // Every run can stop into every freeze, which makes 50 transitions. RandomValue should be
    // chosen before Run is cleared, since it picks the pose at that moment. The 0.06 blend is
    // shorter than the 0.1 used for starting, so the stop looks abrupt.
    for (eng::AnimatorState* run : runs) {
      for (int k = 0; k < static_cast<int>(freezes.size()); ++k) {
        run->AddTransition(*freezes[static_cast<size_t>(k)])
            .When("Run", AnimatorConditionMode::IfNot)
            .When("RandomValue", AnimatorConditionMode::Equals, static_cast<float>(k))
            .Duration(0.06f);
      }
      run->AddTransition(pushBox).When("BoxAhead", AnimatorConditionMode::If).Duration(0.15f);
    }
    // Pushing ends in Run0 whatever RunValue says. Run is not tested here, so a contestant told to
    // stop while pushing reaches a freeze pose through Run0, once BoxAhead is cleared.
    pushBox.AddTransition(*runs[0]).When("BoxAhead", AnimatorConditionMode::IfNot).Duration(0.15f);

    // Falls from anywhere; lying until told to get up.
    eng::AnimatorState& fall = c->AddState("GetPushed", FallClip("Fall", 0.4f));
    // The motion is the same as for a push; a state of its own lets a slip have a separate trigger
    // and clip name.
    eng::AnimatorState& slip = c->AddState("Slip", FallClip("SlipFall", 0.4f));
    eng::AnimatorState& lying = c->AddState("Lying", LyingClip());
    eng::AnimatorState& standUp = c->AddState("StandUp", StandUpClip(0.5f));
    // These start from any state, so a contestant can be knocked over while running, frozen or
    // shoving without a transition from each of those.
    base.AddAnyStateTransition(fall).When("GetPushed", AnimatorConditionMode::If).Duration(0.05f);
    base.AddAnyStateTransition(slip).When("Slip", AnimatorConditionMode::If).Duration(0.05f);
    // Exit time 1 lets the whole 0.4 second fall play. The short blend is enough because Lying
    // begins in the pose the fall ends in.
    fall.AddTransition(lying).ExitTime(1.0f).Duration(0.05f);
    slip.AddTransition(lying).ExitTime(1.0f).Duration(0.05f);
    // There is no timed way out of Lying: without the StandUp trigger the contestant stays down.
    lying.AddTransition(standUp).When("StandUp", AnimatorConditionMode::If).Duration(0.05f);
    // Getting up always leads to Idle. If Run is still set, the transitions added by toRuns then
    // carry the contestant on into a run.
    standUp.AddTransition(idle).ExitTime(1.0f).Duration(0.1f);

    // Shoves and stabs, then back to running or standing.
    eng::AnimatorState& push = c->AddState("Push", ShoveClip(0.4f));
    eng::AnimatorState& attack = c->AddState("Attack", StabClip(0.4f));
    // Both actions are wired alike and differ only in their trigger, which is chosen by comparing
    // the state's address.
    for (eng::AnimatorState* s : {&push, &attack}) {
      base.AddAnyStateTransition(*s)
          .When(s == &push ? "Push" : "Attack", AnimatorConditionMode::If)
          .Duration(0.05f);
      ReturnToRunOrIdle(*s, *runs[0], idle);
    }

    // Seven dances over three routines played at their own pace.
    const ClipPtr dances[] = {eng::HumanoidClips::Dance(), ContestantCheerClip(), WaveClip()};
    // The count has to cover the values RandomVictoryValue can take, 0 to 6, so change it together
    // with the code that draws that number.
    AddVictoryDances(*c, dances, 7);
    return c;
  }();
  return controller;
}

}  // namespace game
