// The tug contestants' clips and their controller.
#include "content/tug/tug_animator.h"

#include "content/characters/contestant_animator.h"

#include <string>

#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"
#include "eng/anim/humanoid_rig.h"
#include "modes/tug/weight_adjustor.h"

namespace game::tug {
namespace {

using eng::Bone;
using eng::ClipBuilder;
using eng::ClipPtr;
using eng::Vec3;

// Leaning back on the rope from the heels, body and legs in one line, both hands on the rope at one
// side; `side` -1 left of the rope (hands reach right), +1 right. Each heave throws the shoulders
// further back and straightens the front leg; each variant heaves at its own pace and depth.
ClipPtr HeaveClip(int variant, float side) {
  const float pace = 0.55f + 0.12f * static_cast<float>(variant);
  const float half = pace * 0.5f;
  // The hips tip back about the hip joint, which swings the feet forward and up: the hips come down
  // by about as much so the heels stay on the ground.
  const float lean = -24.0f - 3.0f * static_cast<float>(variant);
  const float heave = lean - 8.0f;
  const float reach = 14.0f * side;
  ClipBuilder b("Tug" + std::to_string(variant) + (side < 0 ? "L" : "R"), pace);
  b.Loop();
  b.Keys(Bone::Hips, {0.0f, pace}, {lean, 0, 0}).Key(Bone::Hips, half, {heave, 0, 0});
  b.Hips(0.0f, {0, -0.1f, -0.02f}).Hips(half, {0, -0.15f, -0.06f}).Hips(pace, {0, -0.1f, -0.02f});
  b.Keys(Bone::Chest, {0.0f, pace}, {-4, 0, 0}).Key(Bone::Chest, half, {-8, 0, 0});
  // Chin down, eyes on the rope ahead.
  b.Keys(Bone::Head, {0.0f, pace}, {16, 0, 0}).Key(Bone::Head, half, {22, 0, 0});
  // Arms out to the rope at the side, elbows giving as the shoulders go back.
  b.Keys(Bone::UpperArmL, {0.0f, pace}, {-62, 0, reach}).Key(Bone::UpperArmL, half, {-50, 0, reach});
  b.Keys(Bone::UpperArmR, {0.0f, pace}, {-62, 0, reach}).Key(Bone::UpperArmR, half, {-50, 0, reach});
  b.Keys(Bone::LowerArmL, {0.0f, pace}, {-12, 0, 0}).Key(Bone::LowerArmL, half, {-30, 0, 0});
  b.Keys(Bone::LowerArmR, {0.0f, pace}, {-12, 0, 0}).Key(Bone::LowerArmR, half, {-30, 0, 0});
  // Front leg (left) nearly straight and planted ahead; back leg a little bent under the body.
  b.Keys(Bone::UpperLegL, {0.0f, pace}, {-6, 0, -4}).Key(Bone::UpperLegL, half, {-2, 0, -4});
  b.Keys(Bone::LowerLegL, {0.0f, pace}, {6, 0, 0}).Key(Bone::LowerLegL, half, {2, 0, 0});
  b.Keys(Bone::UpperLegR, {0.0f, pace}, {10, 0, 4}).Key(Bone::UpperLegR, half, {6, 0, 4});
  b.Keys(Bone::LowerLegR, {0.0f, pace}, {16, 0, 0}).Key(Bone::LowerLegR, half, {20, 0, 0});
  // Feet flat on the ground against the lean: heels dug in.
  b.Keys(Bone::FootL, {0.0f, pace}, {22, 0, 0}).Key(Bone::FootL, half, {28, 0, 0});
  b.Keys(Bone::FootR, {0.0f, pace}, {8, 0, 0}).Key(Bone::FootR, half, {12, 0, 0});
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
    // The legs' own layer: weightless while the figure stands on the rope, the run's legs while "Run"
    // is set; the hook on its states moves the weight.
    c->AddParameter("Run", AnimatorParameterType::Bool);
    eng::AnimatorLayer& legs = c->AddLayer("Legs", 0.0f);
    for (Bone b : {Bone::UpperLegL, Bone::UpperLegR}) legs.mask.emplace_back(eng::BonePath(b));
    eng::AnimatorState& still = c->AddState("Still", nullptr, legs.index);
    eng::AnimatorState& run = c->AddState("Run", eng::HumanoidClips::Run(), legs.index);
    for (eng::AnimatorState* s : {&still, &run}) s->AddBehaviour<WeightAdjustor>(legs.index);
    still.AddTransition(run).When("Run", AnimatorConditionMode::If).Duration(0.1f);
    run.AddTransition(still).When("Run", AnimatorConditionMode::IfNot).Duration(0.1f);
    return c;
  }();
  return controller;
}

}  // namespace game::tug
