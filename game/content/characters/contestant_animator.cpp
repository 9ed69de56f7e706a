// The contestant and pet controllers: variant states chosen from integer parameters.
#include "content/characters/contestant_animator.h"

#include <string>

#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_clips.h"

namespace game {

// Holds the keyframes and state machines that move contestants and pets. The two controller
// functions each build one controller on their first call and hand that same object to every
// caller, so figures share states and transitions and differ only in the parameters set on them.
// AddVictoryDances and ReturnToRunOrIdle instead extend a controller the caller owns; they refer
// to "Run", "IsVictory" and "RandomVictoryValue" by name without adding them. The cheer clip is
// built anew on each call, and its keys at 0 and 0.8 s match so that the loop closes without a
// jump.
eng::ClipPtr ContestantCheerClip() {
  return eng::ClipBuilder("Cheer", 0.8f)
      .Loop()
      .Hips(0.0f, {0, 0, 0})
      .Hips(0.2f, {0, 0.18f, 0})
      .Hips(0.4f, {0, 0, 0})
      .Hips(0.8f, {0, 0, 0})
      .Keys(eng::Bone::UpperArmL, {0.0f, 0.4f, 0.8f}, {0, 0, -150})
      .Key(eng::Bone::UpperArmL, 0.2f, {0, 0, -175})
      .Keys(eng::Bone::UpperArmR, {0.0f, 0.4f, 0.8f}, {0, 0, 150})
      .Key(eng::Bone::UpperArmR, 0.2f, {0, 0, 175})
      .Keys(eng::Bone::UpperLegL, {0.0f, 0.4f, 0.8f}, {-10, 0, 0})
      .Keys(eng::Bone::LowerLegL, {0.0f, 0.4f, 0.8f}, {20, 0, 0})
      .Keys(eng::Bone::Head, {0.0f, 0.8f}, {-15, 0, 0})
      .Build();
}

eng::ControllerPtr ContestantAnimatorController() {
  // The lambda runs once, when the function is first called, and the static keeps the result.
  // Anything a caller adds to the returned controller therefore shows up on every figure that uses
  // it.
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
    const auto variants = [&](const char* name, const eng::ClipPtr& clip, int count, float firstSpeed,
                              float step, AnimatorConditionMode run, const char* valueParameter, float fade) {
      // Makes one state per number, named from the prefix and the number ("Idle0" to "Idle5"), all
      // playing the same clip. The number in the name is also the value that selects the state.
      for (int i = 0; i < count; ++i) {
        eng::AnimatorState& state = c->AddState(name + std::to_string(i), clip);
        // Speeds rise evenly: the six idles go from 0.8 to 0.8 + 0.08 * 5 = 1.2, and the five runs
        // from 0.9 to 0.9 + 0.05 * 4 = 1.1.
        state.SetSpeed(firstSpeed + step * static_cast<float>(i));
        // Both conditions belong to one transition, so the bool chooses the family and the integer
        // the member. With "Run" on and "RunValue" 3 the figure goes to "Run3"; a value outside
        // 0..count-1 matches no state of that family.
        base.AddAnyStateTransition(state)
            .When("Run", run)
            .When(valueParameter, AnimatorConditionMode::Equals, static_cast<float>(i))
            .Duration(fade);
      }
    };
    variants("Idle", eng::HumanoidClips::Idle(), 6, 0.8f, 0.08f, AnimatorConditionMode::IfNot, "IdleValue",
             0.2f);
    // The fade into a run is shorter than the one into an idle (0.12 s against 0.2 s), so setting
    // off looks quicker than settling down.
    variants("Run", eng::HumanoidClips::Run(), 5, 0.9f, 0.05f, AnimatorConditionMode::If, "RunValue", 0.12f);
    eng::AnimatorState& dance = c->AddState("Dance", eng::HumanoidClips::Dance());
    // Two separate transitions let either trigger start the dance; as two conditions on one
    // transition they would both have to hold.
    base.AddAnyStateTransition(dance).When("IsVictory", AnimatorConditionMode::If).Duration(0.2f);
    base.AddAnyStateTransition(dance).When("Win", AnimatorConditionMode::If).Duration(0.2f);
    return c;
  }();
  return controller;
}

eng::ControllerPtr PetAnimatorController() {
  // Built once and shared in the same way as the contestants' controller. The clips move only the
  // part named "Body", so a pet's model needs a child of that name.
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
    // Not looped, because the way out waits for the clip's end. The yaw keys are 0, 120, 240 and
    // 359 degrees: each step stays under half a turn, so the spin keeps going the same way even if
    // the blend takes the shortest arc.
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
    // The spin-jump is entered from idle only; a running pet has to come back to idle before it
    // can start.
    idle.AddTransition(action).When("Action", AnimatorConditionMode::If).Duration(0.05f);
    // Exit time is a fraction of the clip, so 1.0 lets the whole 0.8 s play. The way back is to
    // idle even when "Run" is on, and the idle-to-run transition then takes over.
    action.AddTransition(idle).ExitTime(1.0f).Duration(0.1f);
    return c;
  }();
  return controller;
}

// Each dance's number does two jobs: its remainder by the number of clips picks the clip, and its
// quotient gives the round that sets the speed. A count of zero or less adds nothing.
void AddVictoryDances(eng::AnimatorController& controller, std::span<const eng::ClipPtr> clips, int count) {
  const int kinds = static_cast<int>(clips.size());
  // With no clips the remainder below would divide by zero, so the controller is left as it was.
  if (kinds == 0) return;
  for (int i = 0; i < count; ++i) {
    eng::AnimatorState& dance =
        controller.AddState("Dance" + std::to_string(i), clips[static_cast<size_t>(i % kinds)]);
    // The division is between integers on purpose. With 3 clips and a count of 5, dances 0 to 2
    // play at 0.85, while "Dance3" and "Dance4" repeat the first two clips at 0.95.
    dance.SetSpeed(0.85f + 0.1f * static_cast<float>(i / kinds));
    // Whoever fires "IsVictory" should have set "RandomVictoryValue" to a number from 0 to count-1
    // by then, since a larger one selects none of these dances.
    controller.Layer(0)
        .AddAnyStateTransition(dance)
        .When("IsVictory", eng::AnimatorConditionMode::If)
        .When("RandomVictoryValue", eng::AnimatorConditionMode::Equals, static_cast<float>(i))
        .Duration(0.2f);
  }
}

// The two transitions test opposite values of "Run", so exactly one of them applies once the clip
// has played through. The choice follows the bool as it stands at the end of the one-shot, not as
// it was at the start.
void ReturnToRunOrIdle(eng::AnimatorState& oneShot, eng::AnimatorState& run, eng::AnimatorState& idle) {
  oneShot.AddTransition(run).ExitTime(1.0f).When("Run", eng::AnimatorConditionMode::If).Duration(0.1f);
  oneShot.AddTransition(idle).ExitTime(1.0f).When("Run", eng::AnimatorConditionMode::IfNot).Duration(0.1f);
}

}  // namespace game
