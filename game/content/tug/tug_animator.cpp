// The tug contestants' clips and their controller.
#include "content/tug/tug_animator.h"

#include "content/characters/contestant_animator.h"

#include <string>

#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"

namespace game::tug {
namespace {

using eng::Bone;
using eng::ClipBuilder;
using eng::ClipPtr;
using eng::Vec3;

// Leaning back on the rope with both hands on it at one side, heels dug in; `side` -1 left of the
// rope (hands reach right), +1 right. Each variant heaves at its own pace and depth.
ClipPtr HeaveClip(int variant, float side) {
  const float pace = 0.55f + 0.12f * static_cast<float>(variant);
  const float lean = -12.0f - 4.0f * static_cast<float>(variant);
  const float reach = 14.0f * side;
  ClipBuilder b("Tug" + std::to_string(variant) + (side < 0 ? "L" : "R"), pace);
  b.Loop();
  b.Keys(Bone::Hips, {0.0f, pace}, {lean, 0, 0}).Key(Bone::Hips, pace * 0.5f, {lean - 6.0f, 0, 0});
  b.Hips(0.0f, {0, -0.08f, 0}).Hips(pace * 0.5f, {0, -0.12f, 0.04f}).Hips(pace, {0, -0.08f, 0});
  b.Keys(Bone::Chest, {0.0f, pace}, {6, 0, 0}).Key(Bone::Chest, pace * 0.5f, {2, 0, 0});
  b.Keys(Bone::Head, {0.0f, pace}, {10, 0, 0});
  b.Keys(Bone::UpperArmL, {0.0f, pace}, {-70, 0, reach}).Key(Bone::UpperArmL, pace * 0.5f, {-58, 0, reach});
  b.Keys(Bone::UpperArmR, {0.0f, pace}, {-70, 0, reach}).Key(Bone::UpperArmR, pace * 0.5f, {-58, 0, reach});
  b.Keys(Bone::LowerArmL, {0.0f, pace}, {-20, 0, 0}).Key(Bone::LowerArmL, pace * 0.5f, {-35, 0, 0});
  b.Keys(Bone::LowerArmR, {0.0f, pace}, {-20, 0, 0}).Key(Bone::LowerArmR, pace * 0.5f, {-35, 0, 0});
  b.Keys(Bone::UpperLegL, {0.0f, pace}, {-22, 0, -4}).Key(Bone::UpperLegL, pace * 0.5f, {-28, 0, -4});
  b.Keys(Bone::UpperLegR, {0.0f, pace}, {-6, 0, 4}).Key(Bone::UpperLegR, pace * 0.5f, {-10, 0, 4});
  b.Keys(Bone::LowerLegL, {0.0f, pace}, {18, 0, 0});
  b.Keys(Bone::LowerLegR, {0.0f, pace}, {22, 0, 0}).Key(Bone::LowerLegR, pace * 0.5f, {28, 0, 0});
  b.Keys(Bone::FootL, {0.0f, pace}, {-20, 0, 0});
  return b.Build();
}

// Arms and legs windmilling on the way down; the two falls turn opposite ways.
ClipPtr FlailClip(int variant) {
  const float s = variant == 0 ? 1.0f : -1.0f;
  return ClipBuilder(variant == 0 ? "FallA" : "FallB", 0.5f)
      .Loop()
      .Keys(Bone::UpperArmL, {0.0f, 0.5f}, {-160, 0, -40 * s})
      .Key(Bone::UpperArmL, 0.25f, {-100, 0, -90 * s})
      .Keys(Bone::UpperArmR, {0.0f, 0.5f}, {-100, 0, 90 * s})
      .Key(Bone::UpperArmR, 0.25f, {-160, 0, 40 * s})
      .Keys(Bone::UpperLegL, {0.0f, 0.5f}, {-50, 0, 0})
      .Key(Bone::UpperLegL, 0.25f, {20, 0, 0})
      .Keys(Bone::UpperLegR, {0.0f, 0.5f}, {20, 0, 0})
      .Key(Bone::UpperLegR, 0.25f, {-50, 0, 0})
      .Keys(Bone::LowerLegL, {0.0f, 0.5f}, {60, 0, 0})
      .Keys(Bone::LowerLegR, {0.0f, 0.5f}, {60, 0, 0})
      .Keys(Bone::Head, {0.0f, 0.5f}, {-25, 0, 0})
      .Build();
}

}  // namespace

eng::ControllerPtr TugAnimatorController() {
  static const eng::ControllerPtr controller = [] {
    using eng::AnimatorConditionMode;
    using eng::AnimatorParameterType;
    auto c = std::make_shared<eng::AnimatorController>();
    for (const char* t : {"StartTug", "IsVictory"}) c->AddParameter(t, AnimatorParameterType::Trigger);
    for (const char* i : {"TugValue", "RandomVictoryValue", "RunValue", "IdleValue"})
      c->AddParameter(i, AnimatorParameterType::Int);
    c->AddParameter("FallValue", AnimatorParameterType::Int).defaultInt = -1;
    eng::AnimatorLayer& base = c->Layer(0);

    eng::AnimatorState& idle = c->AddState("Idle", eng::HumanoidClips::Idle());
    for (int i = 0; i < 6; ++i) {
      eng::AnimatorState& heave =
          c->AddState("Tug" + std::to_string(i), HeaveClip(i % 3, i < 3 ? -1.0f : 1.0f));
      idle.AddTransition(heave)
          .When("StartTug", AnimatorConditionMode::If)
          .When("TugValue", AnimatorConditionMode::Equals, static_cast<float>(i))
          .Duration(0.2f);
    }
    for (int i = 0; i < 2; ++i) {
      eng::AnimatorState& fall = c->AddState("Fall" + std::to_string(i), FlailClip(i));
      base.AddAnyStateTransition(fall)
          .When("FallValue", AnimatorConditionMode::Equals, static_cast<float>(i))
          .Duration(0.1f);
    }
    const ClipPtr dances[] = {eng::HumanoidClips::Dance(), ContestantCheerClip()};
    AddVictoryDances(*c, dances, 6);
    return c;
  }();
  return controller;
}

}  // namespace game::tug
