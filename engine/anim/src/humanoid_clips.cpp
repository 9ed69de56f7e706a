// HumanoidClips: keyframes of the library's motions.
//
// Reading the keys: limbs hang down, so +X swings an arm or leg backwards (and bends a knee), -X
// forwards (and bends an elbow); the chest and head point up, so +X leans them forwards. -Z lifts the
// left arm out to the side, +Z the right. Hips keys move the hips from their rest place (metres; -y dips).
#include "eng/anim/humanoid_clips.h"

#include <functional>
#include <map>
#include <string>

#include "eng/anim/clip_builder.h"
#include "eng/core/log.h"

namespace eng {
namespace {

// Defines three looping motions as hand-set keys and hands them out by name. HumanoidClips::Get
// looks in its cache first; on a miss it walks kLibrary, calls the matching maker and keeps the
// clip, so a motion is built at its first request and later callers share that clip. No motion has
// a key at its full length, so the stretch from the last key back to the start is not keyed here.
ClipPtr MakeIdle() {
  // The body sways between two poses, at 0 and at 1.2, half the length; the head has extra keys at
  // 0.7 and 1.8 so that it looks around on its own timing. At 1.2 the leg's X angles are -3, 6 and
  // -3, which add up to 0 and keep the foot level while the knee bends.
  return ClipBuilder("Idle", 2.4f)
      .Loop()
      .Hips(0.0f, {0, 0, 0})
      .Hips(1.2f, {0, -0.015f, 0})
      .Key(Bone::Hips, 0.0f, {0, 0, -2})
      .Key(Bone::Hips, 1.2f, {0, 0, 2})
      .Key(Bone::Chest, 0.0f, {-2, -3, 0})
      .Key(Bone::Chest, 1.2f, {3, 3, 0})
      .Key(Bone::Head, 0.0f, {0, 0, 0})
      .Key(Bone::Head, 0.7f, {-4, 14, 2})
      .Key(Bone::Head, 1.2f, {-2, 14, 2})
      .Key(Bone::Head, 1.8f, {4, -10, -2})
      .Key(Bone::UpperArmL, 0.0f, {4, 0, -10})
      .Key(Bone::UpperArmL, 1.2f, {-2, 0, -14})
      .Key(Bone::UpperArmR, 0.0f, {4, 0, 10})
      .Key(Bone::UpperArmR, 1.2f, {-2, 0, 14})
      .Key(Bone::LowerArmL, 0.0f, {-12, 0, 0})
      .Key(Bone::LowerArmL, 1.2f, {-18, 0, 0})
      .Key(Bone::LowerArmR, 0.0f, {-12, 0, 0})
      .Key(Bone::LowerArmR, 1.2f, {-18, 0, 0})
      .Key(Bone::UpperLegL, 0.0f, {0, 0, -3})
      .Key(Bone::UpperLegR, 0.0f, {0, 0, 3})
      .Key(Bone::UpperLegL, 1.2f, {-3, 0, -3})
      .Key(Bone::UpperLegR, 1.2f, {-3, 0, 3})
      .Key(Bone::LowerLegL, 0.0f, {0, 0, 0})
      .Key(Bone::LowerLegR, 0.0f, {0, 0, 0})
      .Key(Bone::LowerLegL, 1.2f, {6, 0, 0})
      .Key(Bone::LowerLegR, 1.2f, {6, 0, 0})
      .Key(Bone::FootL, 1.2f, {-3, 0, 0})
      .Key(Bone::FootR, 1.2f, {-3, 0, 0})
      .Build();
}

// The right leg repeats the left leg's keys 0.3 s later, wrapped at 0.6, with Z mirrored: the left
// shin's 100 at 0.42 is the right shin's 100 at 0.12. A change to one side needs the same change,
// shifted, on the other. Each arm swings against the leg on its side. At 0 the Y turns of hips,
// chest and head are 10, -14 and 4; they cancel, so the face stays ahead.
ClipPtr MakeRun() {
  // One stride each half: left foot lands at 0, right foot at 0.3.
  return ClipBuilder("Run", 0.6f)
      .Loop()
      .Hips(0.0f, {0, -0.05f, 0})
      .Hips(0.15f, {0, 0.04f, 0})
      .Hips(0.3f, {0, -0.05f, 0})
      .Hips(0.45f, {0, 0.04f, 0})
      .Key(Bone::Hips, 0.0f, {6, 10, 0})
      .Key(Bone::Hips, 0.3f, {6, -10, 0})
      .Key(Bone::Chest, 0.0f, {10, -14, 0})
      .Key(Bone::Chest, 0.3f, {10, 14, 0})
      .Key(Bone::Head, 0.0f, {-8, 4, 0})
      .Key(Bone::Head, 0.15f, {-4, 0, 0})
      .Key(Bone::Head, 0.3f, {-8, -4, 0})
      .Key(Bone::Head, 0.45f, {-4, 0, 0})
      .Key(Bone::UpperLegL, 0.0f, {-45, 0, -2})
      .Key(Bone::UpperLegL, 0.3f, {40, 0, -2})
      .Key(Bone::UpperLegR, 0.0f, {40, 0, 2})
      .Key(Bone::UpperLegR, 0.3f, {-45, 0, 2})
      .Key(Bone::LowerLegL, 0.0f, {15, 0, 0})
      .Key(Bone::LowerLegL, 0.15f, {25, 0, 0})
      .Key(Bone::LowerLegL, 0.3f, {30, 0, 0})
      .Key(Bone::LowerLegL, 0.42f, {100, 0, 0})
      .Key(Bone::LowerLegL, 0.52f, {60, 0, 0})
      .Key(Bone::LowerLegR, 0.0f, {30, 0, 0})
      .Key(Bone::LowerLegR, 0.12f, {100, 0, 0})
      .Key(Bone::LowerLegR, 0.22f, {60, 0, 0})
      .Key(Bone::LowerLegR, 0.3f, {15, 0, 0})
      .Key(Bone::LowerLegR, 0.45f, {25, 0, 0})
      .Key(Bone::FootL, 0.0f, {-15, 0, 0})
      .Key(Bone::FootL, 0.3f, {25, 0, 0})
      .Key(Bone::FootR, 0.0f, {25, 0, 0})
      .Key(Bone::FootR, 0.3f, {-15, 0, 0})
      .Key(Bone::UpperArmL, 0.0f, {50, 0, -12})
      .Key(Bone::UpperArmL, 0.3f, {-55, 0, -12})
      .Key(Bone::UpperArmR, 0.0f, {-55, 0, 12})
      .Key(Bone::UpperArmR, 0.3f, {50, 0, 12})
      .Key(Bone::LowerArmL, 0.0f, {-70, 0, 0})
      .Key(Bone::LowerArmL, 0.3f, {-95, 0, 0})
      .Key(Bone::LowerArmR, 0.0f, {-95, 0, 0})
      .Key(Bone::LowerArmR, 0.3f, {-70, 0, 0})
      .Build();
}

// Hips, chest and arms alternate between two poses and repeat after 1.0 s, while the legs bend
// once in the middle of each half second. Keep the two time lists in step with the Hips keys, or
// the knees bend while the hips are up. In the dip the leg's X angles -28, 45 and -16 add up to 1,
// so the feet stay almost level.
ClipPtr MakeDance() {
  // Four beats of 0.5 s: knees dip on every beat, the right arm points up-out then down-across.
  return ClipBuilder("Dance", 2.0f)
      .Loop()
      .Hips(0.0f, {0.05f, 0, 0})
      .Hips(0.25f, {0, -0.07f, 0})
      .Hips(0.5f, {-0.05f, 0, 0})
      .Hips(0.75f, {0, -0.07f, 0})
      .Hips(1.0f, {0.05f, 0, 0})
      .Hips(1.25f, {0, -0.07f, 0})
      .Hips(1.5f, {-0.05f, 0, 0})
      .Hips(1.75f, {0, -0.07f, 0})
      .Keys(Bone::Hips, {0.0f, 1.0f}, {0, 10, 8})
      .Keys(Bone::Hips, {0.5f, 1.5f}, {0, -10, -8})
      .Keys(Bone::Chest, {0.0f, 1.0f}, {4, -16, -6})
      .Keys(Bone::Chest, {0.5f, 1.5f}, {4, 16, 6})
      .Keys(Bone::Head, {0.0f, 1.0f}, {-12, 18, 0})
      .Keys(Bone::Head, {0.25f, 0.75f, 1.25f, 1.75f}, {8, 0, 0})
      .Keys(Bone::Head, {0.5f, 1.5f}, {4, -12, 0})
      .Keys(Bone::UpperLegL, {0.0f, 0.5f, 1.0f, 1.5f}, {0, 0, -4})
      .Keys(Bone::UpperLegL, {0.25f, 0.75f, 1.25f, 1.75f}, {-28, 0, -8})
      .Keys(Bone::UpperLegR, {0.0f, 0.5f, 1.0f, 1.5f}, {0, 0, 4})
      .Keys(Bone::UpperLegR, {0.25f, 0.75f, 1.25f, 1.75f}, {-28, 0, 8})
      .Keys(Bone::LowerLegL, {0.0f, 0.5f, 1.0f, 1.5f}, {2, 0, 0})
      .Keys(Bone::LowerLegL, {0.25f, 0.75f, 1.25f, 1.75f}, {45, 0, 0})
      .Keys(Bone::LowerLegR, {0.0f, 0.5f, 1.0f, 1.5f}, {2, 0, 0})
      .Keys(Bone::LowerLegR, {0.25f, 0.75f, 1.25f, 1.75f}, {45, 0, 0})
      .Keys(Bone::FootL, {0.25f, 0.75f, 1.25f, 1.75f}, {-16, 0, 0})
      .Keys(Bone::FootR, {0.25f, 0.75f, 1.25f, 1.75f}, {-16, 0, 0})
      .Keys(Bone::UpperArmR, {0.0f, 1.0f}, {-20, 0, 150})
      .Keys(Bone::UpperArmR, {0.5f, 1.5f}, {-30, 0, -25})
      .Keys(Bone::LowerArmR, {0.0f, 1.0f}, {-5, 0, 0})
      .Keys(Bone::LowerArmR, {0.5f, 1.5f}, {-20, 0, 0})
      .Keys(Bone::UpperArmL, {0.0f, 1.0f}, {10, 0, -45})
      .Keys(Bone::UpperArmL, {0.5f, 1.5f}, {20, 0, -35})
      .Key(Bone::LowerArmL, 0.0f, {-105, 0, 0})
      .Build();
}

struct Entry {
  std::string_view name;
  // A function pointer instead of a clip lets the table be constexpr and delays the building until
  // Get asks for it.
  ClipPtr (*make)();
};
// The first match wins, so names must be unique. The order here is the order Names returns.
constexpr Entry kLibrary[] = {{"Idle", MakeIdle}, {"Run", MakeRun}, {"Dance", MakeDance}};

}  // namespace

ClipPtr HumanoidClips::Get(std::string_view name) {
  // The transparent comparator lets find take a string_view without making a string.
  static std::map<std::string, ClipPtr, std::less<>> built;
  if (auto it = built.find(name); it != built.end()) return it->second;
  for (const Entry& e : kLibrary) {
    // The key is copied into a string because the caller's view may not outlive the call. The map
    // keeps its own reference, so a built clip stays alive until the program ends.
    if (e.name == name) return built.emplace(std::string(name), e.make()).first->second;
  }
  // A miss is not remembered, so the warning is repeated for each request.
  Log::Warning("HumanoidClips.Get: no clip named {}", name);
  return nullptr;
}

// The views point at string literals and stay valid after the returned vector is gone.
std::vector<std::string_view> HumanoidClips::Names() {
  std::vector<std::string_view> out;
  for (const Entry& e : kLibrary) out.push_back(e.name);
  return out;
}

ClipPtr HumanoidClips::Idle() {
  return Get("Idle");
}
ClipPtr HumanoidClips::Run() {
  return Get("Run");
}
ClipPtr HumanoidClips::Dance() {
  return Get("Dance");
}

}  // namespace eng
