// A world with the routine system installed and a host component that owns the routines under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/routine/routine_system.h"

namespace routine_test {

class Host : public eng::Behaviour {
 public:
  Host() { SetCallbacks(0); }
  std::string TypeName() const override { return "Host"; }
  int steps = 0;
};

using Frames64 = std::vector<int64_t>;

/// A callback that appends the frame of every call.
inline std::function<void()> RecordFrame(Frames64* out) {
  return [out] { out->push_back(eng::Time::FrameCount()); };
}

class RoutineFixture : public ::testing::Test {
 protected:
  void Frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }

  // Declared before the world: routines still waiting at the end write to it while the world unwinds.
  std::vector<std::string> log;
  eng::World world;
  eng::RoutineSystem& routines = eng::RoutineSystem::Install(world);
  eng::Object* object = eng::CreateObject("a");
  Host* host = object->AddComponent<Host>();
};

}  // namespace routine_test
