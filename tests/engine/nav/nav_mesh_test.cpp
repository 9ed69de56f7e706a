// Walkable-mesh build and queries: nearest point by true distance, obstacles cut out, random points, scene
// builds and the on-disk cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/nav/nav_mesh.h"
#include "eng/nav/nav_mesh_obstacle.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/nav/nav_mesh_walkable.h"

namespace {
using eng::NavBox;
using eng::NavGeometry;
using eng::NavMeshData;
using eng::Vec2;
using eng::Vec3;

std::shared_ptr<NavMeshData> BuildOrFail(const NavGeometry& g, eng::NavBuildSettings s = {}) {
  auto r = NavMeshData::Build(g, s);
  EXPECT_TRUE(r.Ok()) << (r.Ok() ? "" : r.ErrorText());
  return r.Ok() ? r.Value() : nullptr;
}

NavBox Box(Vec3 center, Vec3 size) {
  return NavBox{center, size * 0.5f, eng::kIdentity};
}

// True when the XZ segment a-b crosses the open square |x|,|z| < half around the origin.
bool SegmentCrossesSquare(Vec3 a, Vec3 b, float half) {
  for (int i = 0; i <= 100; ++i) {
    const Vec3 p = eng::Lerp(a, b, static_cast<float>(i) / 100.0f);
    if (std::fabs(p.x) < half && std::fabs(p.z) < half) return true;
  }
  return false;
}

TEST(NavMeshSample, FindsNearestPointWithinTrueDistanceAndNoneBeyond) {
  NavGeometry g;
  g.AddFloor({0, 0, 0}, {10, 10});
  auto mesh = BuildOrFail(g);
  ASSERT_TRUE(mesh);
  // The walkable edge sits an agent radius inside the floor; measure it instead of assuming it.
  const float edge = mesh->SamplePosition({100, 0, 0}, 1000)->position.x;
  EXPECT_GT(edge, 4.2f);
  EXPECT_LT(edge, 4.7f);
  const Vec3 corner = mesh->SamplePosition({100, 0, 100}, 1000)->position;

  struct Case {
    const char* what;
    Vec3 query;
    float maxDistance;
    bool found;
    float distance;
  };
  const Case cases[] = {
      {"on the floor", {1, 0, 2}, 0.1f, true, 0.0f},
      {"straight above", {1, 30, 2}, 50, true, 30.0f},
      {"just inside 50 beside", {edge + 49.8f, 0, 0}, 50, true, 49.8f},
      {"just beyond 50 beside", {edge + 50.2f, 0, 0}, 50, false, 0},
      // Inside the search box (40 < 50 on each axis) but 56.6 away: a box test would accept it.
      {"diagonal beyond 50", corner + Vec3{40, 0, 40}, 50, false, 0},
      {"diagonal within 50", corner + Vec3{30, 0, 30}, 50, true, 42.43f},
      {"zero distance off the mesh", {0, 1, 0}, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto hit = mesh->SamplePosition(c.query, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.found);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 0.05f);
    EXPECT_NEAR(eng::Distance(hit->position, c.query), hit->distance, 1e-3f);
  }
}

TEST(NavMeshSample, StaticQueryRejectsNegativeDistanceAndAnswersNothingWithoutMesh) {
  eng::World world;
  eng::NavMeshSystem::Install(world);
  eng::LogCapture log;
  EXPECT_FALSE(eng::NavMesh::SamplePosition({0, 0, 0}, 10));
  EXPECT_FALSE(eng::NavMesh::SamplePosition({0, 0, 0}, -1));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NavMesh.SamplePosition: maxDistance must be >= 0 (-1)"));
  EXPECT_EQ(eng::NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}).status, eng::NavPathStatus::Invalid);
}

TEST(NavMeshObstacles, PathGoesAroundAndNothingSamplesInside) {
  // One tile over everything, and tiles of 3.2 m whose seams the path and the crate cross.
  for (int tileSize : {0, 16}) {
    SCOPED_TRACE(tileSize);
    eng::NavBuildSettings settings;
    settings.tileSize = tileSize;
    NavGeometry open;
    open.AddFloor({0, 0, 0}, {20, 20});
    NavGeometry blocked = open;
    blocked.AddObstacle(Box({0, 1, 0}, {4, 2, 4}));
    auto plain = BuildOrFail(open, settings);
    auto mesh = BuildOrFail(blocked, settings);
    ASSERT_TRUE(plain && mesh);

    const auto straight = plain->CalculatePath({-6, 0, 0}, {6, 0, 0});
    EXPECT_NEAR(straight.Length(), 12.0f, 0.1f);

    const auto around = mesh->CalculatePath({-6, 0, 0}, {6, 0, 0});
    ASSERT_EQ(around.status, eng::NavPathStatus::Complete);
    EXPECT_GT(around.Length(), 12.5f);
    EXPECT_LT(around.Length(), 14.5f);
    for (size_t i = 1; i < around.corners.size(); ++i) {
      EXPECT_FALSE(SegmentCrossesSquare(around.corners[i - 1], around.corners[i], 2.0f)) << "segment " << i;
    }

    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 1.5f));
    EXPECT_FALSE(mesh->SamplePosition({1.5f, 0, 1.5f}, 0.4f));
    const auto nearest = mesh->SamplePosition({0.5f, 0, 0}, 10);
    ASSERT_TRUE(nearest);
    // Outside the footprint by about the agent radius.
    EXPECT_GT(std::max(std::fabs(nearest->position.x), std::fabs(nearest->position.z)), 2.25f);

    // A straight walk over the surface is stopped at the cut-out edge, and passes beside it.
    const auto stopped = mesh->Raycast({-6, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(stopped);
    EXPECT_NEAR(stopped->x, -2.4f, 0.25f);
    EXPECT_FALSE(mesh->Raycast({-6, 0, 4}, {6, 0, 4}));
  }
}

TEST(NavMeshObstacles, TallSolidBoxKeepsItsTopAndNoFloorInside) {
  NavGeometry g;
  g.AddFloor({0, 0, 0}, {20, 20});
  // Taller than an agent: a hollow reading would leave the ground inside it walkable.
  g.AddSolid(Box({0, 1.5f, 0}, {6, 3, 6}));
  auto mesh = BuildOrFail(g);
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 1.0f));
  EXPECT_FALSE(mesh->SamplePosition({2, 0.1f, -2}, 0.5f));
  const auto top = mesh->SamplePosition({0, 3.2f, 0}, 0.5f);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->position.y, 3.0f, 0.15f);
}

TEST(NavMeshRandom, PointsLieOnTheMeshOutsideObstaclesAndRepeatWithTheSeed) {
  NavGeometry g;
  g.AddFloor({0, 0, 0}, {20, 20});
  g.AddObstacle(Box({0, 1, 0}, {4, 2, 4}));
  // Tiles of 9.6 m from x = -10 leave a last column (x > 9.2) with a sliver of walkable floor: points
  // must spread by area, not by tile.
  eng::NavBuildSettings settings;
  settings.tileSize = 48;
  auto mesh = BuildOrFail(g, settings);
  ASSERT_TRUE(mesh);
  eng::Random a(7), b(7);
  int left = 0, edge = 0;
  for (int i = 0; i < 400; ++i) {
    const auto p = mesh->RandomPoint(a);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, *mesh->RandomPoint(b));
    EXPECT_TRUE(mesh->SamplePosition(*p, 0.05f)) << p->x << "," << p->z;
    EXPECT_FALSE(std::fabs(p->x) < 2.0f && std::fabs(p->z) < 2.0f);
    left += p->x < 0 ? 1 : 0;
    edge += p->x > 9.2f ? 1 : 0;
  }
  EXPECT_GT(left, 160);
  EXPECT_LT(left, 240);
  // The sliver is about 0.2 of the 19 walkable metres across (a third of the tiles).
  EXPECT_LT(edge, 20);

  eng::Random c(3);
  for (int i = 0; i < 50; ++i) {
    const auto p = mesh->RandomPointInCircle({-6, 0, -6}, 2.0f, c);
    ASSERT_TRUE(p);
    EXPECT_LE(glm::length(Vec2{p->x + 6, p->z + 6}), 2.0f);
  }
}

TEST(NavMeshBuild, BadInputFailsWithAReason) {
  NavGeometry g;
  g.AddFloor({0, 0, 0}, {10, 10});
  eng::NavBuildSettings bad;
  bad.cellSize = 0;
  auto r = NavMeshData::Build(g, bad);
  ASSERT_FALSE(r.Ok());
  EXPECT_EQ(r.ErrorText(), "settings: cellSize out of range (0)");
  EXPECT_EQ(NavMeshData::Build(NavGeometry{}, {}).ErrorText(), "no walkable geometry");
  // A floor narrower than an agent leaves nothing to walk on.
  NavGeometry narrow;
  narrow.AddFloor({0, 0, 0}, {0.5f, 10});
  EXPECT_FALSE(NavMeshData::Build(narrow, {}).Ok());

  auto mesh = BuildOrFail(g);
  std::vector<uint8_t> bytes = mesh->Serialize();
  EXPECT_TRUE(NavMeshData::Deserialize(bytes).Ok());
  bytes[bytes.size() / 2] ^= 0x5A;
  EXPECT_EQ(NavMeshData::Deserialize(bytes).ErrorText(), "checksum mismatch");
  bytes.resize(12);
  EXPECT_EQ(NavMeshData::Deserialize(bytes).ErrorText(), "truncated");
}

// A scene with a 30 x 30 floor and a crate in the middle, made of components.
void BuildYard(eng::Scene& scene) {
  eng::Object* ground = scene.CreateObject("Ground");
  ground->GetTransform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::NavMeshWalkable>()->SetBox({0, 0, 0}, {30, 1, 30});
  eng::Object* crate = scene.CreateObject("Crate");
  crate->GetTransform()->SetPosition({3, 0, 0});
  crate->GetTransform()->SetEulerAngles({0, 45, 0});
  crate->AddComponent<eng::NavMeshObstacle>()->SetBox({0, 1, 0}, {2, 2, 2});
}

class NavSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("recess-nav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Loads the yard in a fresh world and reports how its mesh came about.
  eng::NavBuildReport LoadYard(bool& crateCutOut) {
    eng::World world;
    auto& nav = eng::NavMeshSystem::Install(world);
    eng::NavSystemSettings settings;
    settings.cacheDirectory = dir_.string();
    settings.cacheMinBuildMilliseconds = 0;
    nav.SetSettings(settings);
    world.SetBuildScenes({{"Yard", BuildYard}});
    EXPECT_TRUE(world.LoadSceneNow(0));
    EXPECT_TRUE(eng::NavMesh::Current());
    crateCutOut =
        !eng::NavMesh::SamplePosition({3, 0, 0}, 1.0f) && eng::NavMesh::SamplePosition({-3, 0, 0}, 0.1f);
    return nav.LastBuild();
  }

  std::filesystem::path dir_;
};

TEST_F(NavSceneTest, SceneLoadBuildsFromComponentsThenLoadsFromCache) {
  bool cut = false;
  const auto first = LoadYard(cut);
  EXPECT_TRUE(first.ok && !first.fromCache && first.cached);
  EXPECT_TRUE(cut);
  const auto second = LoadYard(cut);
  EXPECT_TRUE(second.ok && second.fromCache);
  EXPECT_EQ(second.polygons, first.polygons);
  EXPECT_TRUE(cut);
}

TEST_F(NavSceneTest, CorruptCacheIsRebuiltWithALogLine) {
  bool cut = false;
  (void)LoadYard(cut);
  std::filesystem::path file;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) file = e.path();
  ASSERT_FALSE(file.empty());
  { std::ofstream(file, std::ios::binary | std::ios::trunc) << "garbage"; }
  eng::LogCapture log;
  const auto report = LoadYard(cut);
  EXPECT_TRUE(report.ok && !report.fromCache);
  EXPECT_TRUE(cut);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NavMeshSystem: cached walkable mesh " + file.string() +
                                                       " is unusable (not walkable-mesh data); rebuilding"));
}

TEST_F(NavSceneTest, OversizedCacheIsRebuiltWithoutBeingRead) {
  bool cut = false;
  (void)LoadYard(cut);
  std::filesystem::path file;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) file = e.path();
  ASSERT_FALSE(file.empty());
  std::filesystem::resize_file(file, (std::uintmax_t{16} << 20) + 1);  // sparse: nothing is written
  eng::LogCapture log;
  const auto report = LoadYard(cut);
  EXPECT_TRUE(report.ok && !report.fromCache);
  EXPECT_TRUE(cut);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "NavMeshSystem: cached walkable mesh " + file.string() +
                               " is 16777217 bytes, over the 16777216-byte limit; rebuilding"));
}

TEST(NavSceneLifecycle, UnloadingTheSceneDropsItsMesh) {
  eng::World world;
  eng::NavMeshSystem::Install(world);
  world.SetBuildScenes({{"Empty", nullptr}, {"Yard", BuildYard}});
  world.LoadSceneNow(0);
  EXPECT_FALSE(eng::NavMesh::Current());
  world.LoadSceneNow(1);
  ASSERT_TRUE(eng::NavMesh::Current());
  world.UnloadSceneAsync(world.GetSceneByBuildIndex(1));
  world.Frame(0.016f);
  EXPECT_FALSE(eng::NavMesh::Current());
}

}  // namespace
