// Scene gathering on the null backend: what shares a draw, culling, shadow casters, lights in force.
#include <gtest/gtest.h>

#include "eng/render/render_environment.h"
#include "eng/render/texture.h"
#include "scene_fixture.h"

namespace eng {
namespace {

class SceneBatching : public ::testing::Test, public testing::SceneKit {
 protected:
  void SetUp() override {
    // The render system is installed before the camera or any mesh is created, so it is in place
    // when their components are added.
    rs = &RenderSystem::Install(world);
    AddCamera();
  }
  // Runs a whole world frame, then hands back a reference to the statistics, not a copy. Read the
  // values before the next call to Draw.
  const RenderStats& Draw() {
    world.Frame(1.0f / 60.0f);
    return rs->GetRenderer().Stats();
  }
  World world;
  RenderSystem* rs = nullptr;
};

TEST_F(SceneBatching, InstancesShareADrawByMeshAndStateNotByColourOrTexture) {
  auto white = Colored(Color::White());
  auto red = Colored(Color::Red());
  for (int i = 0; i < 40; ++i)
    Add(Primitives::Cube(), i % 2 ? white : red, {float(i % 8) - 4, 0, float(i / 8)});
  EXPECT_EQ(Draw().sceneDrawCalls, 1);
  EXPECT_EQ(rs->GetRenderer().Stats().instances, 40);
  // A cube has six faces of two triangles, so 40 cubes give 480 triangles within the single draw.
  EXPECT_EQ(rs->GetRenderer().Stats().triangles, 40 * 12);

  // Per-renderer colours and same-sized textures (the printed numbers) still share the draw.
  std::vector<MeshRenderer*> numbered;
  for (int i = 0; i < 10; ++i) {
    MeshRenderer* r = Add(Primitives::Cube(), white, {float(i) * 0.8f - 4, 1, 0});
    MaterialPropertyBlock b;
    b.SetColor("_BaseColor", Color(0.1f * i, 0.5f, 0.5f));
    b.SetTexture("_BaseMap", Texture::CreateSolid(Color(0.1f * i, 0, 0), 64));
    r->SetPropertyBlock(b);
    numbered.push_back(r);
  }
  // The ten textures differ in content but are all 64 pixels in size, so they can sit in one array
  // and each instance picks its layer.
  EXPECT_EQ(Draw().sceneDrawCalls, 2);  // untextured cubes, textured cubes
  // A texture of another size needs its own array, a see-through material its own pass, a sphere its own
  // mesh.
  MaterialPropertyBlock odd;
  odd.SetTexture("_BaseMap", Texture::CreateSolid(Color::Blue(), 32));
  numbered[0]->SetPropertyBlock(odd);
  auto glass = Colored(Color(1, 1, 1, 0.5f));
  glass->SetBlend(BlendMode::Alpha);
  Add(Primitives::Cube(), glass, {0, 2, 0});
  Add(Primitives::Sphere(), white, {0, 3, 0});
  // The five draws are plain cubes, cubes with 64-pixel textures, the 32-pixel one, glass and the
  // sphere. The changed cube only moves between groups, so instances are 40 + 10 + 2 = 52.
  const RenderStats& s = Draw();
  EXPECT_EQ(s.sceneDrawCalls, 5);
  EXPECT_EQ(s.instances, 52);
  EXPECT_EQ(s.visibleRenderers, 52);
  EXPECT_EQ(s.drawCalls, 5);
}

TEST_F(SceneBatching, WithScenesOffCamerasDrawNothingUntilTurnedBackOn) {
  MeshRenderer* cube = Add(Primitives::Cube(), Colored(Color::White()), {0, 0, 0});
  rs->SetDrawScenes(false);
  EXPECT_EQ(Draw().sceneDrawCalls, 0);
  EXPECT_EQ(rs->GetRenderer().Stats().instances, 0);
  // Visibility reports what the last frame drew, not whether the cube stands in the camera's view,
  // so it turns false although nothing has moved.
  EXPECT_FALSE(cube->IsVisible());
  rs->SetDrawScenes(true);
  EXPECT_EQ(Draw().sceneDrawCalls, 1);
  EXPECT_TRUE(cube->IsVisible());
}

TEST_F(SceneBatching, CullsWhatTheCameraCannotSeeAndSkipsMaskedLayers) {
  auto m = Colored(Color::White());
  Add(Primitives::Cube(), m, {0, 0, 0});
  Add(Primitives::Cube(), m, {0, 6, -30});  // behind the camera
  MeshRenderer* masked = Add(Primitives::Cube(), m, {1, 0, 0});
  masked->GetObject()->SetLayer(5);
  // Clears bit 5 and leaves the others set, so the camera skips exactly the layer given to the
  // masked cube.
  camera->SetCullingMask(~(1u << 5));
  const RenderStats& s = Draw();
  EXPECT_EQ(s.visibleRenderers, 1);
  // The masked cube is counted neither as visible nor as culled: three renderers exist, but the
  // two counts add up to 2.
  EXPECT_EQ(s.culledRenderers, 1);
  EXPECT_EQ(s.instances, 1);
  EXPECT_FALSE(masked->IsVisible());
  // Disabled or destroyed renderers leave the registry.
  masked->SetEnabled(false);
  // Disabling takes effect at once, without a frame in between. Destroying the already disabled
  // renderer afterwards must not lower the count a second time.
  EXPECT_EQ(rs->RendererCount(), 2);
  Destroy(masked->GetObject());
  world.Frame(0.016f);
  EXPECT_EQ(rs->RendererCount(), 2);
}

TEST_F(SceneBatching, ShadowCastersGroupByMeshAlone) {
  Light* sun = AddSun({60, 30, 0}, true);
  auto a = Colored(Color::White());
  auto b = Colored(Color::Red());
  auto glass = Colored(Color(1, 1, 1, 0.3f));
  glass->SetBlend(BlendMode::Alpha);
  Add(Primitives::Plane(), a, {0, 0, 0});
  Add(Primitives::Cube(), a, {-1, 0.5f, 0});
  MeshRenderer* tinted = Add(Primitives::Cube(), b, {1, 0.5f, 0});
  // GetMaterial gives this renderer its own copy, so turning lighting off leaves the shared red
  // material as it was.
  tinted->GetMaterial()->SetLit(false);          // another state for the camera, the same caster
  Add(Primitives::Cube(), glass, {2, 0.5f, 0});  // see-through: casts nothing
  Add(Primitives::Sphere(), a, {0, 0.5f, 2})->SetCastShadows(false);
  const RenderStats& s = Draw();
  EXPECT_EQ(s.shadowDrawCalls, 2);  // the plane; both cubes
  EXPECT_EQ(s.sceneDrawCalls, 5);   // plane, lit cube, unlit cube, sphere, glass
  EXPECT_EQ(s.drawCalls, 7);
  // With its only shadow-casting light switched off, the scene skips the shadow pass altogether.
  sun->SetShadows(false);
  EXPECT_EQ(Draw().shadowDrawCalls, 0);
}

TEST_F(SceneBatching, LightsThatCanReachTheViewAreUsed) {
  Add(Primitives::Cube(), Colored(Color::White()), {0, 0, 0});
  AddSun();
  const auto point = [](Vec3 at, float range) {
    Object* o = CreateObject("lamp");
    o->GetTransform()->SetPosition(at);
    Light* l = o->AddComponent<Light>(LightType::Point);
    l->SetRange(range);
    return l;
  };
  point({0, 1, 0}, 3);
  point({500, 0, 0}, 3);  // far outside the view
  Light* dark = point({1, 1, 0}, 3);
  dark->SetIntensity(0);
  // The sun and the near lamp count. The lamp 500 units away cannot reach the view with a range of
  // 3, and one with zero intensity adds nothing, so it joins only once it is raised to 2.
  EXPECT_EQ(Draw().lights, 2);
  dark->SetIntensity(2);
  EXPECT_EQ(Draw().lights, 3);
}

TEST(RenderEnvironmentOrder, TheLatestEnabledEnvironmentIsInForce) {
  World world;
  RenderSystem& rs = RenderSystem::Install(world);
  EnvironmentSettings night;
  night.SetAmbient(Color(0.05f, 0.05f, 0.1f));
  night.fog = FogMode::Exponential;
  // Taken by value before any environment component exists, because the reference returned by
  // Environment() refers to other settings once one is enabled.
  const EnvironmentSettings day = rs.Environment();
  RenderEnvironment* lobby = CreateObject("lobby")->AddComponent<RenderEnvironment>();
  RenderEnvironment* level = CreateObject("level")->AddComponent<RenderEnvironment>(night);
  EXPECT_EQ(rs.Environment().fog, FogMode::Exponential);
  level->GetObject()->SetActive(false);
  // Comparing addresses shows that the lobby component's own settings are in force, not a copy, so
  // later edits to them are seen directly.
  EXPECT_EQ(&rs.Environment(), &lobby->Settings());
  lobby->SetEnabled(false);
  // With the level inactive and the lobby disabled, no component is left and the system returns to
  // the settings it started with.
  EXPECT_EQ(rs.Environment().ambientSky, day.ambientSky);
}

}  // namespace
}  // namespace eng
