// The sit-down games' player figure and its animator.
#include "content/candy/candy_figure.h"

#include <string>

#include "content/characters/contestant_body.h"
#include "eng/anim/animator.h"
#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"
#include "eng/anim/humanoid_rig.h"
#include "modes/candy/candy_character.h"

namespace game::candy {
namespace {

using eng::Bone;
using eng::ClipBuilder;
using eng::ClipPtr;

// Both hands up high, bouncing: showing the prize off.
ClipPtr HoldUpClip() {
  // Each track has equal keys at 0 and 0.9 s, so the loop closes without a jump. Halfway, the hips
  // rise by 0.08 and both arms go from 160 to 172 degrees, with negative angles on the left
  // because the sides mirror each other.
  return ClipBuilder("HoldUp", 0.9f)
      .Loop()
      .Hips(0.0f, {0, 0, 0})
      .Hips(0.45f, {0, 0.08f, 0})
      .Hips(0.9f, {0, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 0.9f}, {0, 0, -160})
      .Key(Bone::UpperArmL, 0.45f, {0, 0, -172})
      .Keys(Bone::UpperArmR, {0.0f, 0.9f}, {0, 0, 160})
      .Key(Bone::UpperArmR, 0.45f, {0, 0, 172})
      .Keys(Bone::Head, {0.0f, 0.9f}, {-12, 0, 0})
      .Build();
}

// A fist pumped in the air.
ClipPtr FistPumpClip() {
  // Only the right arm moves: by 0.3 s the upper arm goes from 120 to 170 degrees while the lower
  // arm straightens from 60 to 0, and by 0.6 s both are back where they started.
  return ClipBuilder("FistPump", 0.6f)
      .Loop()
      .Keys(Bone::UpperArmR, {0.0f, 0.6f}, {0, 0, 120})
      .Key(Bone::UpperArmR, 0.3f, {0, 0, 170})
      .Keys(Bone::LowerArmR, {0.0f, 0.6f}, {0, 0, 60})
      .Key(Bone::LowerArmR, 0.3f, {0, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 0.6f}, {0, 0, -20})
      .Keys(Bone::Chest, {0.0f, 0.6f}, {0, 8, 0})
      .Build();
}

ClipPtr Held(const std::string& name, std::initializer_list<std::pair<Bone, eng::Vec3>> keys,
             eng::Vec3 hips) {
  ClipBuilder b(name, 1.2f);
  b.Loop();
  // Equal angles at both ends leave nothing to interpolate, so the pose holds still however long
  // it loops.
  for (const auto& [bone, euler] : keys) b.Keys(bone, {0.0f, 1.2f}, euler);
  b.Hips(0.0f, hips).Hips(1.2f, hips);
  return b.Build();
}

// Three pleas: on the knees with the hands together, hands up, and cowering under the arms.
std::vector<ClipPtr> LoseClips() {
  // The order matters: a clip's position here becomes the LoseValue that picks it, so 0 is Beg, 1
  // HandsUp and 2 Cower.
  return {
      Held("Beg",
           {{Bone::UpperLegL, {-90, 0, 0}},
            {Bone::UpperLegR, {-90, 0, 0}},
            {Bone::LowerLegL, {90, 0, 0}},
            {Bone::LowerLegR, {90, 0, 0}},
            {Bone::UpperArmL, {-70, 0, -20}},
            {Bone::UpperArmR, {-70, 0, 20}},
            {Bone::LowerArmL, {-40, 30, 0}},
            {Bone::LowerArmR, {-40, -30, 0}},
            {Bone::Head, {-15, 0, 0}}},
           {0, -0.45f, 0}),
      Held("HandsUp",
           {{Bone::UpperArmL, {0, 0, -150}},
            {Bone::UpperArmR, {0, 0, 150}},
            {Bone::LowerArmL, {0, 0, -30}},
            {Bone::LowerArmR, {0, 0, 30}},
            {Bone::Head, {10, 0, 0}}},
           {0, 0, 0}),
      Held("Cower",
           {{Bone::Chest, {30, 0, 0}},
            {Bone::UpperArmL, {-150, 0, -30}},
            {Bone::UpperArmR, {-150, 0, 30}},
            {Bone::LowerArmL, {-90, 0, 0}},
            {Bone::LowerArmR, {-90, 0, 0}},
            {Bone::UpperLegL, {-40, 0, 0}},
            {Bone::UpperLegR, {-40, 0, 0}},
            {Bone::LowerLegL, {60, 0, 0}},
            {Bone::LowerLegR, {60, 0, 0}}},
           {0, -0.2f, 0}),
  };
}

}  // namespace

eng::ControllerPtr CandyCharacterAnimatorController() {
  // Built on the first call and then shared by every figure, so a change to the returned
  // controller reaches them all.
  static const eng::ControllerPtr controller = [] {
    using eng::AnimatorConditionMode;
    using eng::AnimatorParameterType;
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("VictoryValue", AnimatorParameterType::Int);
    c->AddParameter("LoseValue", AnimatorParameterType::Int);
    c->AddParameter("Win", AnimatorParameterType::Trigger);
    c->AddParameter("Lose", AnimatorParameterType::Trigger);
    // Parameters the shared figure code sets on every contestant.
    c->AddParameter("RunValue", AnimatorParameterType::Int);
    c->AddParameter("IdleValue", AnimatorParameterType::Int);
    eng::AnimatorLayer& base = c->Layer(0);
    c->AddState("Idle", eng::HumanoidClips::Idle());
    const ClipPtr wins[] = {HoldUpClip(), eng::HumanoidClips::Dance(), FistPumpClip()};
    for (int i = 0; i < 7; ++i) {
      eng::AnimatorState& win = c->AddState("Win" + std::to_string(i), wins[i % 3]);
      // Integer division raises the speed after every third state: 0 to 2 play at 0.85, 3 to 5 at
      // 0.95 and 6 at 1.05. State 5, for example, is the fist pump (5 % 3 = 2) at 0.95.
      win.SetSpeed(0.85f + 0.1f * static_cast<float>(i / 3));
      // Needs both the trigger and the matching number, so VictoryValue has to be in place when
      // Win is evaluated; a value outside 0 to 6 starts no celebration.
      base.AddAnyStateTransition(win)
          .When("Win", AnimatorConditionMode::If)
          .When("VictoryValue", AnimatorConditionMode::Equals, static_cast<float>(i))
          .Duration(0.2f);
    }
    const std::vector<ClipPtr> pleas = LoseClips();
    for (int i = 0; i < static_cast<int>(pleas.size()); ++i) {
      eng::AnimatorState& lose = c->AddState("Lose" + std::to_string(i), pleas[static_cast<size_t>(i)]);
      base.AddAnyStateTransition(lose)
          .When("Lose", AnimatorConditionMode::If)
          .When("LoseValue", AnimatorConditionMode::Equals, static_cast<float>(i))
          .Duration(0.25f);
    }
    return c;
  }();
  return controller;
}

CandyCharacter* BuildCandyCharacter(eng::Object& root) {
  ContestantBody body = AddContestantBody(root);
  body.animator->SetController(CandyCharacterAnimatorController());
  return root.AddComponent<CandyCharacter>();
}

}  // namespace game::candy
