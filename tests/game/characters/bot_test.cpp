// Wandering bots on a walkable mesh fed by the scene's colliders: new destinations only on arrival, and
// the failed-sample log with a retry at the next arrival.
#include "characters/bot.h"
#include "character_fixture.h"
#include "characters/nav_mesh_mover.h"
#include "eng/nav/nav_mesh.h"
#include "eng/nav/nav_mesh_agent.h"
#include "eng/nav/nav_mesh_collider_source.h"

namespace game::test {
namespace {

using Role = eng::NavMeshColliderSource::Role;

// Runs bots on a walkable mesh built from colliders and checks when they choose a destination.
// Field makes the floor and the crate and builds the mesh; Wanderer then creates a bot and runs
// one frame. The tests call OnUpdate, where the bot decides, and then Frames, where its agent
// advances. A test without a field in reach shows what happens when no point is found.
class BotTest : public CharacterTest {
 protected:
  /// A field of `size` metres around `center` built from colliders: a ground slab and a crate.
  void Field(eng::Vec3 center, float size) {
    eng::BoxCollider* ground = Ground(center, {size, size});
    ground->GetObject()->AddComponent<eng::NavMeshColliderSource>(Role::Walkable);
    eng::Object* crate = eng::CreateObject("Crate");
    // The crate is 2 wide, so raising its centre by 1 stands it on the floor. It covers x 2 to 4
    // and z -1 to 1 relative to the field's centre.
    crate->GetTransform()->SetPosition(center + eng::Vec3(3, 1, 0));
    crate->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 2});
    crate->AddComponent<eng::NavMeshColliderSource>(Role::Obstacle);
    // Both colliders need their source components before this call, since the mesh is built from
    // what the scene holds now.
    ASSERT_TRUE(eng::NavMeshSystem::Get()->BuildScene(*ground->GetObject()->GetScene()));
  }
  Bot* Wanderer(eng::Vec3 at) {
    world.BeginBuild();
    eng::Object* o = eng::CreateObject("Wanderer");
    o->GetTransform()->SetPosition(at);
    BuildBotTemplate(*o);
    world.EndBuild();
    Frames(1);
    return o->GetComponent<Bot>();
  }
};

TEST_F(BotTest, CollidersFeedTheWalkableMeshAsGroundAndAsObstacles) {
  Field({0, 0, 0}, 30);
  const auto open = eng::NavMesh::SamplePosition({-5, 0, 5}, 1.0f);
  ASSERT_TRUE(open);
  EXPECT_NEAR(open->position.y, 0.0f, 0.15f) << "the slab's top is the floor";
  const auto inCrate = eng::NavMesh::SamplePosition({3, 0, 0}, 3.0f);
  ASSERT_TRUE(inCrate);
  // The larger of the two axis distances is measured from the crate's centre, so a value below 1
  // lies inside its square footprint. A point at x 4.2 gives 1.2; the small allowance below admits
  // points on the edge.
  const float outside = std::max(std::abs(inCrate->position.x - 3), std::abs(inCrate->position.z));
  EXPECT_GT(outside + 0.001f, 1.0f) << "nothing walkable inside the crate's footprint";
  // The slab ends at z 15, which is 25 away from the sampled point, well over the search radius of
  // 5.
  EXPECT_FALSE(eng::NavMesh::SamplePosition({0, 0, 40}, 5.0f)) << "nothing beyond the slab";
}

TEST_F(BotTest, ABotPicksAWalkableDestinationAndKeepsItUntilItArrives) {
  Field({0, 0, 0}, 80);
  Bot* bot = Wanderer({0, 0, -5});
  eng::NavMeshAgent* agent = bot->GetNavMeshMover()->Agent();
  bot->OnUpdate();
  Frames(1);
  ASSERT_TRUE(agent->HasPath());
  const eng::Vec3 first = agent->Destination();
  // The chosen point lies at most 30 from where the bot started.
  EXPECT_LE(eng::Distance(first, {0, 0, -5}), 30.0f);
  for (int i = 0; i < 10; ++i) {
    bot->OnUpdate();
    Frames(1);
  }
  EXPECT_EQ(agent->Destination(), first) << "still on its way";
  bool picked = false;
  // The bound keeps a bot that never arrives from hanging the test.
  for (int i = 0; i < 2000 && !picked; ++i) {
    bot->OnUpdate();
    Frames(1);
    picked = agent->Destination() != first;
  }
  EXPECT_TRUE(picked) << "a new destination once the first was reached";
  // The loop stops in the frame that changed the destination, so the bot must still be close to
  // the first one. Had it switched on the way, it would be further off.
  EXPECT_LT(eng::Distance(bot->GetTransform()->Position(), first), 1.0f);
}

TEST_F(BotTest, ABotWithNoWalkablePointInReachLogsAndTriesAgainAtTheNextTick) {
  // This floor spans x 195 to 205, far from the bot at the origin.
  Field({200, 0, 0}, 10);
  Bot* bot = Wanderer({0, 0, 0});
  eng::LogCapture log;
  bot->OnUpdate();
  bot->OnUpdate();
  // Without a destination the bot does not wait: each update tries again and logs its own failure.
  EXPECT_EQ(log.Count("Bot Wanderer failed to find new position"), 2);
  EXPECT_FALSE(bot->GetNavMeshMover()->Agent()->HasPath());
  // A walkable floor appears around it: the next tick finds a point.
  Field({0, 0, 0}, 60);
  log.Clear();
  bot->OnUpdate();
  EXPECT_EQ(log.Count("Bot Wanderer failed to find new position"), 0);
  // The path may still be in calculation right after the request, so a pending one counts too.
  EXPECT_TRUE(bot->GetNavMeshMover()->Agent()->PathPending() || bot->GetNavMeshMover()->Agent()->HasPath());
}

TEST_F(BotTest, ADeadBotStopsWandering) {
  Field({0, 0, 0}, 60);
  Bot* bot = Wanderer({0, 0, 0});
  // The bot dies before its first update, so a path could only come from an update that ignored
  // its death.
  bot->Die();
  bot->OnUpdate();
  Frames(1);
  EXPECT_FALSE(bot->GetNavMeshMover()->Agent()->HasPath());
}

}  // namespace
}  // namespace game::test
