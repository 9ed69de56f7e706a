// Test fixture for animation: a world with the animator system and a humanoid figure to animate.
#pragma once

#include <gtest/gtest.h>

#include "eng/anim/animator.h"
#include "eng/anim/animator_system.h"
#include "eng/anim/clip_builder.h"
#include "eng/anim/humanoid_rig.h"
#include "eng/core/object.h"
#include "eng/core/world.h"

namespace animtest {

/// The bone's local X angle in degrees, in (-180, 180] (the angle ClipBuilder keys write).
inline float PitchOf(const eng::Transform& t) {
  const float x = eng::ToEuler(t.LocalRotation()).x;
  return x > 180.0f ? x - 360.0f : x;
}

/// A clip holding the left upper arm at `degrees` about X for `length` seconds.
inline eng::ClipPtr ArmHeld(const char* name, float degrees, float length = 1.0f, bool loop = true) {
  return eng::ClipBuilder(name, length)
      .Loop(loop)
      .Key(eng::Bone::UpperArmL, 0, {degrees, 0, 0})
      .Key(eng::Bone::UpperArmL, length, {degrees, 0, 0})
      .Build();
}

class AnimTest : public ::testing::Test {
 public:
  static constexpr float kDt = 0.0625f;

 protected:
  AnimTest() {
    eng::AnimatorSystem::Install(world);
    figure = eng::CreateObject("Figure");
    bones = eng::BuildHumanoidSkeleton(*figure);
    animator = figure->AddComponent<eng::Animator>();
  }
  eng::Transform& BoneAt(eng::Bone b) const { return *bones[static_cast<size_t>(b)]; }
  float Arm() const { return PitchOf(BoneAt(eng::Bone::UpperArmL)); }
  /// Runs `seconds` of frames of `dt` on the fake clock (1/16 s: exact in binary, so clip times such
  /// as 0.25 or 0.75 are reached on a frame, not a rounding error before it).
  void Run(float seconds, float dt = kDt) { world.Advance(seconds, dt); }
  bool In(const char* state, int layer = 0) const {
    return animator->GetCurrentStateInfo(layer).IsName(state);
  }

  eng::World world;
  eng::Object* figure = nullptr;
  eng::BoneTransforms bones{};
  eng::Animator* animator = nullptr;
};

}  // namespace animtest
