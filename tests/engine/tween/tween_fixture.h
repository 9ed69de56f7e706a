// Shared test fixture: a world with the tween system, a fixed 0.1 s frame and one object to move.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/tween/tween_system.h"

namespace tween_test {

inline constexpr float kFrame = 0.1f;

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() : system(eng::TweenSystem::Install(world)) {
    object = eng::CreateObject("mover");
    t = object->GetTransform();
  }

  /// Runs `frames` frames of kFrame seconds.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }

  eng::World world;
  eng::TweenSystem& system;
  eng::Object* object = nullptr;
  eng::Transform* t = nullptr;
  std::vector<std::string> log;
};

}  // namespace tween_test
