// Transform tweens: positions, rotations, scale, punch, path, and never touching a destroyed target.
#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/tween/transform_tweens.h"
#include "eng/tween/tween_sequence.h"
#include "tween_fixture.h"

namespace {

using tween_test::TweenFixture;

// Moves, turns and scales one object with tweens in 0.1 s frames and compares the transform with
// values worked out by hand. Most tests set a start pose, create a tween, run part of its duration
// and then the rest, using a linear ease where a midpoint is checked. This helper compares vectors
// axis by axis within a tolerance, so a failure names the axis. The last tests destroy the target,
// kill by target or pass null, and check what the handles and the log say afterwards.
void ExpectVec(const eng::Vec3& actual, const eng::Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

float AngleTo(const eng::Quat& q, const eng::Vec3& euler) {
  return eng::Angle(q, eng::Euler(euler));
}

using TransformTween = TweenFixture;

TEST_F(TransformTween, MovesInWorldAndLocalSpaceAndOnOneAxis) {
  eng::Object* parent = eng::CreateObject("parent");
  // The offset of 10 makes local and world positions differ, so a tween that wrote to the wrong
  // space would be noticed.
  parent->GetTransform()->SetPosition({10, 0, 0});
  t->SetParent(parent->GetTransform(), false);
  t->SetLocalPosition({1, 2, 3});

  // Starts from the current (1, 2, 3), so halfway gives (0.5, 1, 3.5).
  eng::TweenLocalMove(t, {0, 0, 4}, 1.0f).SetEase(eng::Ease::Linear);
  Frames(5);
  ExpectVec(t->LocalPosition(), {0.5f, 1.0f, 3.5f});
  Frames(5);
  ExpectVec(t->LocalPosition(), {0, 0, 4});

  eng::TweenMove(t, {0, 0, 0}, 0.5f);
  Frames(5);
  ExpectVec(t->Position(), {0, 0, 0});
  ExpectVec(t->LocalPosition(), {-10, 0, 0});

  // A single-axis tween leaves the other axes to whoever else moves them.
  eng::TweenMoveY(t, 6.0f, 1.0f).SetEase(eng::Ease::Linear);
  Frames(5);
  // Moves x while the y tween is half done. A tween that wrote the whole vector would undo the 7
  // in its next frame.
  t->SetPosition({7, t->Position().y, 0});
  Frames(5);
  ExpectVec(t->Position(), {7, 6, 0});

  eng::TweenLocalMoveZ(t, -2.0f, 0.2f);
  Frames(2);
  EXPECT_FLOAT_EQ(t->LocalPosition().z, -2.0f);
}

TEST_F(TransformTween, RotatesTheShortWayOrTheLongWayInEulerMode) {
  t->SetEulerAngles({0, 350, 0});
  eng::TweenRotate(t, eng::Vec3{0, 10, 0}, 1.0f).SetEase(eng::Ease::Linear);
  Frames(5);
  EXPECT_LT(AngleTo(t->Rotation(), {0, 0, 0}), 0.01f);  // through 0, not back through 180
  Frames(5);
  EXPECT_LT(AngleTo(t->Rotation(), {0, 10, 0}), 0.01f);

  t->SetEulerAngles({0, 0, 0});
  eng::TweenLocalRotate(t, eng::Vec3{0, 360, 0}, 1.0f, eng::RotateMode::Euler).SetEase(eng::Ease::Linear);
  Frames(5);
  EXPECT_LT(AngleTo(t->LocalRotation(), {0, 180, 0}), 0.01f);
  Frames(2);
  EXPECT_LT(AngleTo(t->LocalRotation(), {0, 252, 0}), 0.01f);
  Frames(3);
  EXPECT_LT(AngleTo(t->LocalRotation(), {0, 0, 0}), 0.01f);

  // Relative Euler: spin two more turns plus a quarter from wherever it is.
  eng::TweenRotate(t, eng::Vec3{0, 810, 0}, 1.0f, eng::RotateMode::Euler)
      .SetEase(eng::Ease::Linear)
      .SetRelative();
  Frames(5);
  EXPECT_LT(AngleTo(t->Rotation(), {0, 45, 0}), 0.01f);
  Frames(5);
  EXPECT_LT(AngleTo(t->Rotation(), {0, 90, 0}), 0.01f);
}

TEST_F(TransformTween, LooksAtAPointSeenFromWhereItStarts) {
  t->SetPosition({0, 0, 0});
  eng::TweenLookAt(t, {5, 0, 0}, 0.5f);
  Frames(5);
  ExpectVec(t->Forward(), {1, 0, 0});
}

TEST_F(TransformTween, ScalesUniformlyAndPerAxis) {
  eng::TweenScale(t, 2.0f, 0.2f);
  Frames(2);
  ExpectVec(t->LocalScale(), {2, 2, 2});
  eng::TweenScale(t, eng::Vec3{1, 3, 0.5f}, 0.2f);
  Frames(2);
  ExpectVec(t->LocalScale(), {1, 3, 0.5f});
}

TEST_F(TransformTween, PunchScalePeaksAndReturnsExactlyToTheOriginal) {
  t->SetLocalScale({1.5f, 1.5f, 1.5f});
  eng::Tween punch = eng::TweenPunchScale(t, eng::Vec3(0.2f), 0.2f, 0, 1.0f);
  Frames(1);
  ExpectVec(t->LocalScale(), {1.7f, 1.7f, 1.7f});  // one push out: full height halfway
  Frames(1);
  EXPECT_EQ(t->LocalScale(), eng::Vec3(1.5f));
  EXPECT_FALSE(punch.IsActive());

  // With swings it rings both ways, less each time, and still ends at rest.
  float lowest = 10.0f;
  eng::TweenPunchScale(t, eng::Vec3(0.2f), 1.0f, 4, 1.0f).OnUpdate([&] {
    lowest = std::min(lowest, t->LocalScale().x);
  });
  Frames(10);
  EXPECT_LT(lowest, 1.5f);
  EXPECT_GT(lowest, 1.3f);
  EXPECT_EQ(t->LocalScale(), eng::Vec3(1.5f));
}

TEST_F(TransformTween, ShakeStaysWithinStrengthAndComesBack) {
  t->SetLocalPosition({1, 1, 1});
  float widest = 0.0f;
  eng::TweenShakePosition(t, 1.0f, {0.5f, 0.5f, 0.0f}, 10).OnUpdate([&] {
    const eng::Vec3 d = t->LocalPosition() - eng::Vec3(1, 1, 1);
    widest = std::max({widest, std::abs(d.x), std::abs(d.y)});
    // The strength on z is zero, so that axis must not move even by rounding.
    EXPECT_EQ(d.z, 0.0f);
  });
  Frames(10);
  // Guards against a shake that does nothing, which would satisfy the upper limit too.
  EXPECT_GT(widest, 0.05f);
  EXPECT_LE(widest, 0.5f);
  ExpectVec(t->LocalPosition(), {1, 1, 1});
}

TEST_F(TransformTween, PathRunsAtEvenSpeedAndLoopsByRestarting) {
  t->SetPosition({0, 0, 0});
  // Legs of 1 and 3 units: at a quarter of the time the mover is at the first corner.
  eng::Tween path = eng::TweenPath(t, {{1, 0, 0}, {1, 0, 3}}, 2.0f, eng::PathType::Linear, 10)
                        .SetEase(eng::Ease::Linear)
                        .SetLoops(-1, eng::LoopType::Restart);
  // The path is 4 units long and takes 2 s, so the mover covers 0.2 units a frame: 1 unit after 5
  // frames, 3 after 15.
  Frames(5);
  ExpectVec(t->Position(), {1, 0, 0});
  Frames(10);
  ExpectVec(t->Position(), {1, 0, 2});
  // Frame 21 makes 4.2 units; the 0.2 beyond the end is carried into the next pass, which starts
  // again from the origin.
  Frames(6);
  ExpectVec(t->Position(), {0.2f, 0, 0});
  EXPECT_TRUE(path.IsPlaying());
  path.Rewind();
  ExpectVec(t->Position(), {0, 0, 0});

  // A curved path still passes its corners and ends on the last point.
  eng::TweenPath(t, {{2, 0, 2}, {4, 0, 0}}, 1.0f, eng::PathType::CatmullRom, 10);
  Frames(10);
  ExpectVec(t->Position(), {4, 0, 0});
}

TEST_F(TransformTween, DestroyedTargetIsNeverTouchedAgain) {
  eng::Tween move =
      eng::TweenMoveX(t, 5.0f, 1.0f).OnKill([] { FAIL() << "a dead target's tween ended loudly"; });
  Frames(2);
  eng::DestroyImmediate(object);
  // Under ASan a write to the freed transform would be reported here.
  Frames(10);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TransformTween, SequenceCarriesOnWhenOneNestedTargetDies) {
  eng::Object* other = eng::CreateObject("other");
  eng::Transform* o = other->GetTransform();
  int completes = 0;
  eng::Sequence()
      .Append(eng::TweenMoveX(t, 5.0f, 0.5f))
      .Append(eng::TweenMoveX(o, 7.0f, 0.5f))
      .OnComplete([&] { ++completes; });
  // Leaves the first step unfinished when its target dies. The 10 frames after that take the clock
  // to 1.2 s, past the full length of 1 s.
  Frames(2);
  eng::DestroyImmediate(object);
  Frames(10);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(o->Position().x, 7.0f);
}

TEST_F(TransformTween, KillTweensOfTheTransformStopsOnlyItsTweens) {
  eng::Object* other = eng::CreateObject("other");
  eng::Tween mine = eng::TweenMove(t, {1, 1, 1}, 1.0f);
  eng::Tween spin = eng::TweenRotate(t, eng::Vec3{0, 90, 0}, 1.0f);
  eng::Tween theirs = eng::TweenMove(other->GetTransform(), {1, 1, 1}, 1.0f);
  EXPECT_EQ(eng::KillTweensOf(t), 2);
  EXPECT_FALSE(mine.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_TRUE(theirs.IsActive());
}

TEST_F(TransformTween, AnotherTargetIsRefusedAndNothingIsWrittenThroughIt) {
  // The object (not its transform) as target: taken for a transform it would be written over.
  eng::LogCapture capture;
  t->SetPosition({0, 0, 0});
  eng::Tween move = eng::TweenMove(t, {5, 0, 0}, 0.5f).SetTarget(object);
  eng::Tween spin = eng::TweenRotate(t, eng::Vec3{0, 90, 0}, 0.5f).SetTarget(&capture);
  eng::Tween punch = eng::TweenPunchScale(t, eng::Vec3(0.2f), 0.5f, 0, 1.0f).SetTarget(object);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(punch.IsActive());
  // A refused tween handed to a sequence is already gone; the rest of the timeline still runs.
  eng::Object* other = eng::CreateObject("other");
  eng::Sequence()
      .Append(eng::TweenMoveX(t, 3.0f, 0.2f).SetTarget(object))
      .Append(eng::TweenMoveX(other->GetTransform(), 7.0f, 0.2f));
  // Its own transform is still fine as a target.
  eng::Tween scale = eng::TweenScale(t, 2.0f, 0.2f).SetTarget(t);
  EXPECT_TRUE(scale.IsActive());
  EXPECT_EQ(capture.Count("Tween::SetTarget: a transform tween keeps its own transform as target; refused, "
                          "tween dropped"),
            4);
  Frames(10);
  ExpectVec(t->Position(), {0, 0, 0});
  ExpectVec(t->LocalScale(), eng::Vec3(2.0f));
  EXPECT_NEAR(other->GetTransform()->Position().x, 7.0f, 1e-4f);
  EXPECT_EQ(object->Name(), "mover");
}

TEST_F(TransformTween, NullTransformLogsAndGivesANullHandle) {
  eng::LogCapture capture;
  eng::Tween none = eng::TweenPunchScale(nullptr, eng::Vec3(0.2f), 0.2f, 0, 1.0f);
  EXPECT_FALSE(none);
  EXPECT_TRUE(capture.Contains("TweenPunchScale: the transform is null"));
  // A null handle must accept chained calls, so callers need not test the result before
  // configuring it.
  none.SetEase(eng::Ease::OutBack).Complete();
}

}  // namespace
