// Clips: curves through the keys, loop wrapping, clamping, and the library's motions on the rig.
#include "anim_fixture.h"
#include "eng/anim/humanoid_clips.h"

namespace {
using animtest::AnimTest;

float PitchAt(const eng::AnimationClip& clip, float t) {
  return eng::ToEuler(clip.SampleRotation(0, clip.ClipTime(t))).x > 180
             ? eng::ToEuler(clip.SampleRotation(0, clip.ClipTime(t))).x - 360
             : eng::ToEuler(clip.SampleRotation(0, clip.ClipTime(t))).x;
}

TEST(AnimationClip, CurvePassesThroughKeysWrapsLoopsAndClampsOnce) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    auto clip = eng::ClipBuilder("Swing", 1.0f)
                    .Loop(loop)
                    .Key(eng::Bone::UpperArmL, 0.0f, {0, 0, 0})
                    .Key(eng::Bone::UpperArmL, 0.5f, {60, 0, 0})
                    .Build();
    EXPECT_NEAR(PitchAt(*clip, 0.0f), 0.0f, 0.5f);
    EXPECT_NEAR(PitchAt(*clip, 0.5f), 60.0f, 0.5f);
    const float quarter = PitchAt(*clip, 0.25f);
    EXPECT_GT(quarter, 20.0f);
    EXPECT_LT(quarter, 40.0f);
    if (loop) {
      // Back to the first key at the end, smoothly, and the same again in the next pass.
      EXPECT_NEAR(PitchAt(*clip, 0.999f), 0.0f, 1.0f);
      EXPECT_NEAR(PitchAt(*clip, 0.75f), quarter, 1.0f);
      EXPECT_NEAR(PitchAt(*clip, 1.25f), quarter, 0.1f);
    } else {
      EXPECT_NEAR(PitchAt(*clip, 0.75f), 60.0f, 0.5f);
      EXPECT_NEAR(PitchAt(*clip, 3.0f), 60.0f, 0.5f);
    }
  }
}

TEST(AnimationClip, EventsAreSortedAndClampedIntoTheClip) {
  auto clip = eng::ClipBuilder("E", 1.0f).Event(0.8f, "b").Event(-1.0f, "a").Event(4.0f, "c").Build();
  ASSERT_EQ(clip->Events().size(), 3u);
  EXPECT_EQ(clip->Events()[0].functionName, "a");
  EXPECT_EQ(clip->Events()[0].time, 0.0f);
  EXPECT_EQ(clip->Events()[2].functionName, "c");
  EXPECT_EQ(clip->Events()[2].time, 1.0f);
}

class HumanoidClipTest : public AnimTest {
 protected:
  // Poses the figure at `time` seconds into the library clip.
  void PoseAt(const char* clip, float time) {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddState(clip, eng::HumanoidClips::Get(clip));
    animator->SetController(c);
    animator->Play(clip, 0, time / eng::HumanoidClips::Get(clip)->Length());
    animator->Evaluate(0);
  }
  eng::Vec3 At(eng::Bone b) const { return BoneAt(b).Position(); }
};

TEST_F(HumanoidClipTest, LibraryClipsLoopAndReadAsTheirMotion) {
  for (auto name : eng::HumanoidClips::Names()) {
    auto clip = eng::HumanoidClips::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_TRUE(clip->IsLooping()) << name;
  }
  // Running: the left foot is ahead at the start and behind half a cycle later, the right the other way.
  PoseAt("Run", 0.0f);
  EXPECT_GT(At(eng::Bone::FootL).z, At(eng::Bone::Hips).z + 0.15f);
  EXPECT_LT(At(eng::Bone::FootR).z, At(eng::Bone::Hips).z - 0.15f);
  EXPECT_LT(At(eng::Bone::HandL).z, At(eng::Bone::Chest).z) << "arms swing against the legs";
  PoseAt("Run", 0.3f);
  EXPECT_LT(At(eng::Bone::FootL).z, At(eng::Bone::Hips).z - 0.15f);
  EXPECT_GT(At(eng::Bone::FootR).z, At(eng::Bone::Hips).z + 0.15f);
  // Dancing: the right hand points up past the head on the first beat.
  PoseAt("Dance", 0.0f);
  EXPECT_GT(At(eng::Bone::HandR).y, At(eng::Bone::Head).y);
  PoseAt("Dance", 0.5f);
  EXPECT_LT(At(eng::Bone::HandR).y, At(eng::Bone::Head).y - 0.4f);
  // Idle stands: feet stay beside each other under the hips.
  PoseAt("Idle", 1.0f);
  EXPECT_NEAR(At(eng::Bone::FootL).z, At(eng::Bone::FootR).z, 0.05f);
  EXPECT_FALSE(eng::HumanoidClips::Get("Moonwalk"));
}

}  // namespace
