// ClipBuilder: writes a keyframed clip in a few lines, in Euler degrees on humanoid bones or child paths.
//
//   auto run = ClipBuilder("Run", 0.6f).Loop()
//                  .Key(Bone::UpperLegL, 0.0f, {-40, 0, 0})
//                  .Key(Bone::UpperLegL, 0.3f, {35, 0, 0})
//                  .Hips(0.15f, {0, 0.04f, 0})
//                  .Event(0.3f, "Footstep")
//                  .Build();
//
// Bone rotations are local, relative to the parent bone, on top of the rest pose (which has none):
// +X bends a limb backwards (a leg swings back, a knee bends), -X swings it forwards.
#pragma once

#include <string>

#include "eng/anim/animation_clip.h"
#include "eng/anim/humanoid_rig.h"

namespace eng {

class ClipBuilder {
 public:
  /// @param length seconds, > 0
  ClipBuilder(std::string name, float length);

  ClipBuilder& Loop(bool loop = true);
  /// Local rotation of a humanoid bone at `time` seconds, Euler degrees (Z, then X, then Y).
  ClipBuilder& Key(Bone bone, float time, const Vec3& eulerDegrees);
  /// The same key at several times (poses that repeat within the clip).
  ClipBuilder& Keys(Bone bone, std::initializer_list<float> times, const Vec3& eulerDegrees);
  /// Moves the hips from their rest position by `offset` metres (a bob is {0, -0.05f, 0}).
  ClipBuilder& Hips(float time, const Vec3& offset);
  /// Keys on any transform below the animated object, by slash path ("Lid", "Armature/body_d").
  ClipBuilder& Rotation(const std::string& path, float time, const Vec3& eulerDegrees);
  ClipBuilder& Position(const std::string& path, float time, const Vec3& position);
  ClipBuilder& Event(float time, std::string functionName, int intParameter = 0, float floatParameter = 0,
                     std::string stringParameter = {});
  /// Bakes and hands out the clip (the builder is spent).
  ClipPtr Build();

 private:
  std::shared_ptr<AnimationClip> clip_;
};

}  // namespace eng
