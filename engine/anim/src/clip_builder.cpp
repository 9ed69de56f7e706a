// ClipBuilder: Euler and bone shorthands over AnimationClip.
#include "eng/anim/clip_builder.h"

#include "eng/core/log.h"

namespace eng {

// Fills one AnimationClip through chained calls that end in Build. The bone shorthands turn a Bone
// into its path and go through Rotation or Position; Rotation converts degrees before it adds the
// key. The builder holds the clip until Build finishes it and hands it over.
ClipBuilder::ClipBuilder(std::string name, float length)
    : clip_(std::make_shared<AnimationClip>(std::move(name), length)) {}

ClipBuilder& ClipBuilder::Loop(bool loop) {
  clip_->SetLooping(loop);
  return *this;
}

ClipBuilder& ClipBuilder::Key(Bone bone, float time, const Vec3& eulerDegrees) {
  // Bone::Count has no path, so it must stop here before BonePath uses it as an index.
  if (bone == Bone::Count) {
    Log::Warning("ClipBuilder.Key: not a bone (clip {})", clip_->Name());
    return *this;
  }
  return Rotation(std::string(BonePath(bone)), time, eulerDegrees);
}

ClipBuilder& ClipBuilder::Keys(Bone bone, std::initializer_list<float> times, const Vec3& eulerDegrees) {
  for (float t : times) Key(bone, t, eulerDegrees);
  return *this;
}

ClipBuilder& ClipBuilder::Hips(float time, const Vec3& offset) {
  // The offset is added to the rest place: y -0.015 on a rest height of 0.78 keys 0.765.
  return Position(std::string(BonePath(Bone::Hips)), time, GetBoneInfo(Bone::Hips).restPosition + offset);
}

ClipBuilder& ClipBuilder::Rotation(const std::string& path, float time, const Vec3& eulerDegrees) {
  clip_->AddRotationKey(path, time, Euler(eulerDegrees));
  return *this;
}

ClipBuilder& ClipBuilder::Position(const std::string& path, float time, const Vec3& position) {
  clip_->AddPositionKey(path, time, position);
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string functionName, int intParameter, float floatParameter,
                                std::string stringParameter) {
  clip_->AddEvent({time, std::move(functionName), intParameter, floatParameter, std::move(stringParameter)});
  return *this;
}

ClipPtr ClipBuilder::Build() {
  clip_->Finish();
  // The move leaves clip_ null, so no builder call may follow Build.
  return std::move(clip_);
}

}  // namespace eng
