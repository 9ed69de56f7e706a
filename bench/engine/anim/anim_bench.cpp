// Animating a crowd of humanoid rigs: idle, run and dance with cross-fades, one iteration per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "eng/anim/animator.h"
#include "eng/anim/animator_system.h"
#include "eng/anim/humanoid_clips.h"
#include "eng/anim/humanoid_rig.h"
#include "eng/core/object.h"
#include "eng/core/world.h"

namespace {

// Times whole world frames for a crowd of rigs that share one animator controller. Contestant
// builds that controller: the Run flag moves between idle and run, and the Dance flag starts the
// dance from any state and returns to idle. BM_AnimateRigs gives each rig its own Animator, then
// flips these flags on part of the crowd inside the timed loop, so the flag changes are part of
// the measured time.
std::shared_ptr<eng::AnimatorController> Contestant() {
  using Mode = eng::AnimatorConditionMode;
  auto c = std::make_shared<eng::AnimatorController>();
  c->AddParameter("Run", eng::AnimatorParameterType::Bool);
  c->AddParameter("Dance", eng::AnimatorParameterType::Bool);
  auto& idle = c->AddState("Idle", eng::HumanoidClips::Idle());
  auto& run = c->AddState("Run", eng::HumanoidClips::Run());
  auto& dance = c->AddState("Dance", eng::HumanoidClips::Dance());
  idle.AddTransition(run).When("Run", Mode::If).Duration(0.15f);
  run.AddTransition(idle).When("Run", Mode::IfNot).Duration(0.2f);
  c->Layer(0).AddAnyStateTransition(dance).When("Dance", Mode::If).Duration(0.3f);
  dance.AddTransition(idle).When("Dance", Mode::IfNot).Duration(0.3f);
  return c;
}

void BM_AnimateRigs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  eng::World world;
  eng::AnimatorSystem::Install(world);
  const auto controller = Contestant();
  std::vector<eng::Animator*> animators;
  for (int i = 0; i < count; ++i) {
    eng::Object* o = eng::CreateObject("Contestant");
    // Rows of ten, one unit apart: rig 37 stands at x = 7, z = 3.
    o->GetTransform()->SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
    eng::BuildHumanoidSkeleton(*o);
    auto* a = o->AddComponent<eng::Animator>();
    a->SetController(controller);
    animators.push_back(a);
  }
  int frame = 0;
  for (auto _ : state) {
    // Every half second a tenth of the crowd changes what it does, so fades run all the time.
    if (frame % 30 == 0) {
      // The first index moves on by one each time: frame 0 changes rigs 0, 10, 20, frame 30
      // changes rigs 1, 11, 21, and frame 300 is back at rig 0.
      for (int i = (frame / 30) % 10; i < count; i += 10) {
        auto* a = animators[static_cast<size_t>(i)];
        const bool running = a->GetBool("Run");
        a->SetBool("Run", !running);
        // Uses the value of Run from before the flip, so Dance is set only when Run has just been
        // cleared. Rig 3 alternates between running and dancing, while rig 4 alternates between
        // running and idling.
        a->SetBool("Dance", i % 3 == 0 && running);
      }
    }
    world.Frame(1.0f / 60.0f);
    ++frame;
  }
  state.counters["rigs"] = count;
}
BENCHMARK(BM_AnimateRigs)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
