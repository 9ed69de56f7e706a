// The contestant and pet controllers: variant states chosen from integer parameters.
#include "content/characters/contestant_animator.h"

#include <string>

#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"

namespace game {

eng::ControllerPtr ContestantAnimatorController() {
  static const eng::ControllerPtr controller = [] {
    using eng::AnimatorConditionMode;
    using eng::AnimatorParameterType;
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("Run", AnimatorParameterType::Bool);
    c->AddParameter("RunValue", AnimatorParameterType::Int);
    c->AddParameter("IdleValue", AnimatorParameterType::Int);
    c->AddParameter("IsVictory", AnimatorParameterType::Trigger);
    c->AddParameter("Win", AnimatorParameterType::Trigger);
    c->AddParameter("RandomIdle", AnimatorParameterType::Int);
    c->AddParameter("RandomWin", AnimatorParameterType::Int);
    c->AddParameter("RandomVictoryValue", AnimatorParameterType::Int);
    eng::AnimatorLayer& base = c->Layer(0);
    // The variants play the shared clips at their own pace, so a crowd never moves in step.
    for (int i = 0; i < 6; ++i) {
      eng::AnimatorState& idle = c->AddState("Idle" + std::to_string(i), eng::HumanoidClips::Idle());
      idle.SetSpeed(0.8f + 0.08f * static_cast<float>(i));
      base.AddAnyStateTransition(idle)
          .When("Run", AnimatorConditionMode::IfNot)
          .When("IdleValue", AnimatorConditionMode::Equals, static_cast<float>(i))
          .Duration(0.2f);
    }
    for (int i = 0; i < 5; ++i) {
      eng::AnimatorState& run = c->AddState("Run" + std::to_string(i), eng::HumanoidClips::Run());
      run.SetSpeed(0.9f + 0.05f * static_cast<float>(i));
      base.AddAnyStateTransition(run)
          .When("Run", AnimatorConditionMode::If)
          .When("RunValue", AnimatorConditionMode::Equals, static_cast<float>(i))
          .Duration(0.12f);
    }
    eng::AnimatorState& dance = c->AddState("Dance", eng::HumanoidClips::Dance());
    base.AddAnyStateTransition(dance).When("IsVictory", AnimatorConditionMode::If).Duration(0.2f);
    base.AddAnyStateTransition(dance).When("Win", AnimatorConditionMode::If).Duration(0.2f);
    return c;
  }();
  return controller;
}

eng::ControllerPtr PetAnimatorController() {
  static const eng::ControllerPtr controller = [] {
    using eng::AnimatorConditionMode;
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("Run", eng::AnimatorParameterType::Bool);
    c->AddParameter("Action", eng::AnimatorParameterType::Trigger);
    eng::AnimatorState& idle = c->AddState("Idle", eng::ClipBuilder("PetIdle", 1.6f)
                                                       .Loop()
                                                       .Position("Body", 0.0f, {0, 0, 0})
                                                       .Position("Body", 0.8f, {0, 0.02f, 0})
                                                       .Position("Body", 1.6f, {0, 0, 0})
                                                       .Build());
    eng::AnimatorState& run = c->AddState("Run", eng::ClipBuilder("PetRun", 0.36f)
                                                     .Loop()
                                                     .Position("Body", 0.0f, {0, 0, 0})
                                                     .Position("Body", 0.18f, {0, 0.09f, 0})
                                                     .Position("Body", 0.36f, {0, 0, 0})
                                                     .Rotation("Body", 0.0f, {-6, 0, 0})
                                                     .Rotation("Body", 0.18f, {6, 0, 0})
                                                     .Rotation("Body", 0.36f, {-6, 0, 0})
                                                     .Build());
    eng::AnimatorState& action = c->AddState("Action", eng::ClipBuilder("PetAction", 0.8f)
                                                           .Position("Body", 0.0f, {0, 0, 0})
                                                           .Position("Body", 0.4f, {0, 0.25f, 0})
                                                           .Position("Body", 0.8f, {0, 0, 0})
                                                           .Rotation("Body", 0.0f, {0, 0, 0})
                                                           .Rotation("Body", 0.27f, {0, 120, 0})
                                                           .Rotation("Body", 0.53f, {0, 240, 0})
                                                           .Rotation("Body", 0.8f, {0, 359, 0})
                                                           .Build());
    idle.AddTransition(run).When("Run", AnimatorConditionMode::If).Duration(0.1f);
    run.AddTransition(idle).When("Run", AnimatorConditionMode::IfNot).Duration(0.15f);
    idle.AddTransition(action).When("Action", AnimatorConditionMode::If).Duration(0.05f);
    action.AddTransition(idle).ExitTime(1.0f).Duration(0.1f);
    return c;
  }();
  return controller;
}

}  // namespace game
