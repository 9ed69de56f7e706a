// Particles, trails and world text on game time: playback rules, the stopped event, ageing, layout.
#include <gtest/gtest.h>

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/render/particle_system.h"
#include "eng/render/render_system.h"
#include "eng/render/text_mesh.h"
#include "eng/render/trail_renderer.h"

namespace eng {
namespace {

// A fixed step makes ageing and emission repeatable. Times below are approximate to one such step,
// which is why the checks keep clear of exact boundaries.
constexpr float kDt = 1.0f / 60.0f;

class Particles : public ::testing::Test {
 protected:
  void SetUp() override { RenderSystem::Install(world); }
  ParticleSystem* Make(const ParticleSettings& s) {
    ParticleSystem* ps = CreateObject("fx")->AddComponent<ParticleSystem>(s);
    // Added after the component has already started playing. That is early enough, since the event
    // is raised during a later frame.
    ps->stopped.Add([this](ParticleSystem&) { ++stops; });
    return ps;
  }
  // Five particles at 0 s and three at 0.5 s, each living 2 s, with no steady emission. The first
  // group dies at about 2 s and the second at about 2.5 s, which gives the counts 5, 8, 3 and 0.
  static ParticleSettings OneShot() {
    ParticleSettings s;
    s.loop = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.startLifetime = {2, 2};
    s.bursts = {{0, 5, 1, 0}, {0.5f, 3, 1, 0}};
    return s;
  }
  World world;
  int stops = 0;
};

TEST_F(Particles, OneShotBurstsPlayUntilTheLastParticleDiesThenReportStoppedOnce) {
  ParticleSystem* ps = Make(OneShot());
  EXPECT_TRUE(ps->IsPlaying());  // plays on awake
  world.Frame(kDt);
  EXPECT_EQ(ps->ParticleCount(), 5);
  world.Advance(0.5f, kDt);
  EXPECT_EQ(ps->ParticleCount(), 8);
  // About 1.1 s have passed, beyond the 1 s duration: emission is over and the clock stays at the
  // duration, while the particles keep the system playing.
  world.Advance(0.6f, kDt);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());  // its particles are still alive
  EXPECT_FLOAT_EQ(ps->Time(), 1.0f);
  world.Advance(1.0f, kDt);
  EXPECT_EQ(ps->ParticleCount(), 3);  // the first burst has died
  EXPECT_EQ(stops, 0);
  // About 2.7 s in total, past the end of the second burst, so this is where the stopped event
  // must come.
  world.Advance(0.6f, kDt);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(stops, 1);
  world.Advance(1.0f, kDt);
  EXPECT_EQ(stops, 1);
}

TEST_F(Particles, RateEmitsSteadilyAndLoopingRepeatsBursts) {
  ParticleSettings s;
  s.rateOverTime = 30;
  s.startLifetime = {100, 100};
  s.duration = 0.5f;
  s.bursts = {{0.25f, 4, 1, 0}};
  ParticleSystem* ps = Make(s);
  world.Advance(1.0f, kDt);
  // One second at 30 per second gives 30, and the 0.5 s loop runs twice with a burst of 4 each
  // time, 38 in all. The 100 s lifetime keeps deaths out of the count; the tolerance covers
  // rounding to whole frames.
  EXPECT_NEAR(ps->ParticleCount(), 30 + 2 * 4, 1);
  // Time stands still with the game clock.
  Time::SetTimeScale(0);
  const int before = ps->ParticleCount();
  world.Advance(1.0f, kDt);
  EXPECT_EQ(ps->ParticleCount(), before);
  Time::SetTimeScale(1);
}

TEST_F(Particles, StopLetsParticlesFinishOrClearsThem) {
  ParticleSettings s;
  s.rateOverTime = 60;
  s.startLifetime = {0.5f, 0.5f};
  ParticleSystem* ps = Make(s);
  world.Advance(0.3f, kDt);
  ASSERT_GT(ps->ParticleCount(), 10);
  // An explicit stop ends playing at once even though particles remain, unlike a one-shot that
  // runs out by itself. The youngest was born near 0.3 s and lives 0.5 s, so some are left at 0.6
  // s and none at 0.9 s.
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  world.Advance(0.3f, kDt);
  EXPECT_EQ(stops, 0);
  world.Advance(0.3f, kDt);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_EQ(stops, 1);
  ps->Play();
  world.Advance(0.2f, kDt);
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_EQ(stops, 1);  // raised on the next frame, not inside Stop
  world.Frame(kDt);
  EXPECT_EQ(stops, 2);
  // Deactivating clears quietly.
  ps->Play();
  world.Advance(0.2f, kDt);
  // Unlike Stop(true), this must not raise the event, so the count stays at 2 after the next
  // frame.
  ps->GetObject()->SetActive(false);
  world.Frame(kDt);
  EXPECT_EQ(stops, 2);
}

TEST_F(Particles, SimulateJumpsAheadAndPausesWhileSetTimeSkipsBursts) {
  ParticleSystem* ps = Make(OneShot());
  // Covers both burst times in one call, 5 + 3 = 8, and leaves the system paused, so Play is
  // needed before anything ages again.
  ps->Simulate(0.55f);
  EXPECT_EQ(ps->ParticleCount(), 8);
  EXPECT_TRUE(ps->IsPaused());
  world.Advance(3.0f, kDt);
  EXPECT_EQ(ps->ParticleCount(), 8);  // paused: nothing ages
  ps->Play();
  // Ageing resumes from 0.55 s and reaches 2.55 s, just past the death of the second burst at 2.5
  // s.
  world.Advance(2.0f, kDt);
  EXPECT_EQ(ps->ParticleCount(), 0);

  ps->Stop(true);
  ps->Play();
  // Moves the clock past the burst at 0 s without firing it. Playing on to 0.8 s then gives 3
  // particles instead of 8.
  ps->SetTime(0.3f);
  world.Advance(0.5f, kDt);
  EXPECT_EQ(ps->ParticleCount(), 3);  // only the burst at 0.5 s fired
}

TEST_F(Particles, GravityPullsWorldSpaceParticlesDown) {
  ParticleSettings s = OneShot();
  s.bursts = {{0, 1, 1, 0}};
  // With no starting speed gravity is the sole source of motion: half of 9.8 times one second
  // squared is a fall of 4.9 units. The tolerance allows for stepping in frames.
  s.startSpeed = {0, 0};
  s.gravityModifier = 1;
  s.space = ParticleSpace::World;
  s.startLifetime = {5, 5};
  ParticleSystem* ps = Make(s);
  // Set before the first frame, so the burst is emitted at y = 10 rather than at the origin.
  ps->GetTransform()->SetPosition({0, 10, 0});
  world.Advance(1.0f, kDt);
  const Bounds b = ps->WorldBounds();
  EXPECT_NEAR(b.center.y, 10.0f - 4.9f, 0.2f);
  // Moving the emitter leaves world-space particles behind.
  ps->GetTransform()->SetPosition({50, 10, 0});
  world.Frame(kDt);
  EXPECT_LT(ps->WorldBounds().center.x, 1.0f);
}

TEST(Trail, KeepsPointsForItsTimeAndStopsAddingWhenNotEmitting) {
  World world;
  RenderSystem::Install(world);
  Object* o = CreateObject("needle");
  TrailRenderer* trail = o->AddComponent<TrailRenderer>();
  trail->SetTime(1.0f);
  trail->SetMinVertexDistance(0.1f);
  for (int i = 0; i < 30; ++i) {
    // Each step of 0.2 exceeds the minimum distance of 0.1, so each frame may add a point. Thirty
    // frames last 0.5 s, well within the 1 s that points are kept.
    o->GetTransform()->SetPosition({i * 0.2f, 0, 0});
    world.Frame(kDt);
  }
  const int full = trail->PositionCount();
  EXPECT_GE(full, 29);  // half a second of moving: every point is still young
  EXPECT_NEAR(trail->WorldBounds().Max().x, 29 * 0.2f + 0.2f, 1e-4f);
  world.Frame(kDt);  // standing still adds nothing
  EXPECT_EQ(trail->PositionCount(), full);
  trail->SetEmitting(false);
  for (int i = 0; i < 10; ++i) {
    // These jumps are far above the minimum distance, so just the emitting flag can hold points
    // back. The oldest point is still under 1 s old here, so none expires and the count stays
    // equal.
    o->GetTransform()->SetPosition({10.0f + i, 0, 0});
    world.Frame(kDt);
  }
  EXPECT_EQ(trail->PositionCount(), full);  // moved, but added nothing
  // Longer than the 1 s a point is kept, so even the newest has expired.
  world.Advance(1.1f, kDt);
  EXPECT_EQ(trail->PositionCount(), 0);
}

TEST(WorldText, AnchorPlacesTheBlockAndSizeScalesIt) {
  World world;
  RenderSystem::Install(world);
  TextMesh* text = CreateObject("clock")->AddComponent<TextMesh>();
  text->SetText("00:59");
  const Bounds centred = text->WorldBounds();
  EXPECT_NEAR(centred.center.x, 0.0f, 0.05f);
  EXPECT_NEAR(centred.center.y, 0.0f, 0.1f);
  EXPECT_GT(centred.Size().x, 2.0f);  // five wide glyphs at one unit per em
  text->SetAnchor(TextAnchor::UpperLeft);
  const Bounds corner = text->WorldBounds();
  // With the upper-left anchor the block extends right and down from the object's position, so its
  // left and top edges lie near zero. The small margins allow for glyph shapes that do not touch
  // the edges exactly.
  EXPECT_GT(corner.Min().x, -0.1f);
  EXPECT_LT(corner.Max().y, 0.1f);
  text->SetCharacterSize(2);
  EXPECT_NEAR(text->WorldBounds().Size().x, corner.Size().x * 2, 1e-3f);
  text->SetText("");
  // The mesh is still there for empty text, but the old triangles must be gone.
  EXPECT_EQ(text->GetMesh()->TriangleCount(), 0);
}

}  // namespace
}  // namespace eng
