// The GL backend's scene: clear colours, lit and unlit surfaces, light colours, shadows, sky, fog,
// texture arrays, screenshots, and draw counts that match the null backend's.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "eng/render/render_environment.h"
#include "eng/render/text_mesh.h"
#include "eng/render/texture.h"
#include "gl_fixture.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using testing::Near;

// Draws small scenes through the GL renderer in a hidden window and checks the pixels that come
// back. GlTest owns the window, world and renderer, while SceneKit supplies the camera, lights and
// objects. A test builds its scene, calls Draw, and uses PixelAt to project a world point through
// the camera onto the pixel to inspect, so a camera must exist by then. Changes to lights or
// settings show only in an image drawn after them. The last test builds one scene on two backends
// and compares their counters instead of pixels.
class GlScene : public testing::GlTest, public testing::SceneKit {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base SetUp returns from that function only. Without this check, the code below
    // would go on to create objects with no world.
    if (IsSkipped()) return;
    // No ambient light unless a test asks for it, so colours are easy to predict.
    EnvironmentSettings env;
    env.SetAmbient(Color::Black());
    environment = CreateObject("environment")->AddComponent<RenderEnvironment>(env);
  }
  Color PixelAt(const Image& img, Vec3 world) const {
    // The projected point is used unchanged as column and row, so both count from the top-left of
    // the image.
    const Vec3 s = camera->WorldToScreenPoint(world);
    return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  RenderEnvironment* environment = nullptr;
};

TEST_F(GlScene, ClearsLightsAndLeavesUnlitColoursAlone) {
  AddCamera({0, 0, -6}, {0, 0, 0});
  Light* sun = AddSun({0, 0, 0});  // shining along +Z, straight at the faces looking at the camera
  sun->SetIntensity(0.5f);
  Add(Primitives::Cube(), Colored(Color::White()), {-1.5f, 0, 0});
  Add(Primitives::Cube(), Colored(Color::Red(), false), {1.5f, 0, 0});
  const Image img = Draw();
  EXPECT_TRUE(Near(img.At(2, 2), Color(0.1f, 0.2f, 0.3f)));
  // The unit cube's front face lies at z -0.5 and meets the light head-on, so white at intensity
  // 0.5 comes out as 0.5 grey. The ambient 0.25 added later makes it 0.75.
  EXPECT_TRUE(Near(PixelAt(img, {-1.5f, 0, -0.5f}), Color(0.5f, 0.5f, 0.5f)));
  EXPECT_TRUE(Near(PixelAt(img, {1.5f, 0, -0.5f}), Color::Red(), 0.02f));
  // Ambient light adds to the lit cube only.
  environment->Settings().SetAmbient(Color(0.25f, 0.25f, 0.25f));
  const Image lit = Draw();
  EXPECT_TRUE(Near(PixelAt(lit, {-1.5f, 0, -0.5f}), Color(0.75f, 0.75f, 0.75f)));
  EXPECT_TRUE(Near(PixelAt(lit, {1.5f, 0, -0.5f}), Color::Red(), 0.02f));
}

TEST_F(GlScene, APointLightTintsWhatItReachesWithItsColour) {
  AddCamera({0, 0, -6}, {0, 0, 0});
  Add(Primitives::Quad(), Colored(Color::White()), {0, 0, 0}, {12, 12, 1});
  Object* lamp = CreateObject("lamp");
  lamp->GetTransform()->SetPosition({-1, 0, -1});
  Light* light = lamp->AddComponent<Light>(LightType::Point);
  light->SetColor(Color::Green());
  // The lamp hangs 1 unit in front of the wall. The point (-1, 0, 0) is 1 away and lit, while
  // (2.5, 0, 0) is about 3.6 away, beyond the range of 2.5.
  light->SetRange(2.5f);
  light->SetIntensity(1.5f);
  const Image img = Draw();
  const Color near = PixelAt(img, {-1, 0, 0});
  EXPECT_GT(near.g, 0.6f);
  EXPECT_LT(near.r, 0.05f);
  EXPECT_LT(near.b, 0.05f);
  EXPECT_TRUE(Near(PixelAt(img, {2.5f, 0, 0}), Color::Black(), 0.02f));  // out of range
  light->SetIntensity(0.0f);
  EXPECT_TRUE(Near(PixelAt(Draw(), {-1, 0, 0}), Color::Black(), 0.02f));
}

TEST_F(GlScene, TheMainLightsShadowDarkensTheGroundBehindACaster) {
  AddCamera({0, 12, -2}, {0, 0, 1.5f});
  Light* sun = AddSun({55, 0, 0}, true);  // from above and behind the camera, shadows fall towards +Z
  sun->SetShadowStrength(1.0f);
  Add(Primitives::Plane(), Colored(Color::White()), {0, 0, 0});
  Add(Primitives::Cube(), Colored(Color::White()), {0, 1, 0}, {1, 2, 1});
  const Image img = Draw();
  // The cube's top is at height 2 and its back face at z 0.5. Light falling at 55 degrees throws
  // the shadow 2 / tan 55, about 1.4, further, to z 1.9, so z 1.6 is in shadow. The second point
  // has the same z but lies well to the side of the cube.
  const Color shaded = PixelAt(img, {0, 0, 1.6f});
  const Color open = PixelAt(img, {2.5f, 0, 1.6f});
  EXPECT_GT(open.r, 0.5f);
  EXPECT_LT(shaded.r, open.r * 0.3f);
  sun->SetShadows(false);
  // With shadows off, the same spot must match the open ground, which proves that the shadow alone
  // made it dark.
  EXPECT_TRUE(Near(PixelAt(Draw(), {0, 0, 1.6f}), open, 0.03f));
}

TEST_F(GlScene, SameSizedTexturesShareADrawAndEachShowsItsOwn) {
  AddCamera({0, 0, -6}, {0, 0, 0});
  auto plain = Colored(Color::White(), false);
  const Color colours[] = {Color::Red(), Color::Blue(), Color::Green()};
  for (int i = 0; i < 3; ++i) {
    MaterialPropertyBlock b;
    // The texture goes into a property block, not the material, so the three cubes keep sharing
    // one material. The common size of 16 lets their textures sit in one array and the cubes go
    // out in a single draw.
    b.SetTexture("_BaseMap", Texture::CreateSolid(colours[i], 16));
    Add(Primitives::Cube(), plain, {-1.5f + 1.5f * i, 0, 0})->SetPropertyBlock(b);
  }
  const Image img = Draw();
  EXPECT_EQ(system_->GetRenderer().Stats().sceneDrawCalls, 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Near(PixelAt(img, {-1.5f + 1.5f * i, 0, -0.5f}), colours[i], 0.02f)) << i;
}

TEST_F(GlScene, SkyAndFogFollowTheEnvironment) {
  AddCamera({0, 1, -6}, {0, 1, 0});
  camera->SetClearMode(CameraClear::Sky);
  // This is a reference to the live settings, so the assignments below take effect at the next
  // Draw without being handed back.
  EnvironmentSettings& env = environment->Settings();
  env.skyTop = Color(0, 0, 1);
  env.skyHorizon = Color(1, 1, 1);
  env.skyGround = Color(0.5f, 0.25f, 0);
  const Image sky = Draw();
  // The camera looks level, which puts the horizon at mid-height: row 0 sees the upper sky and row
  // 119 the ground colour.
  const Color top = sky.At(80, 0), bottom = sky.At(80, 119);
  EXPECT_GT(top.b, top.r + 0.2f);
  EXPECT_GT(bottom.r, bottom.b + 0.1f);
  // Thick white fog swallows a far cube but leaves a near one visible.
  env.fog = FogMode::Exponential;
  // With the usual exp(-density * distance), the near face at 1.5 units keeps about 0.74 of its
  // red, while the far one at 45.5 units keeps about 0.0001 and turns white.
  env.fogDensity = 0.2f;
  env.fogColor = Color::White();
  camera->SetClearMode(CameraClear::SolidColor);
  Add(Primitives::Cube(), Colored(Color::Red(), false), {-1, 1, -4});
  Add(Primitives::Cube(), Colored(Color::Red(), false), {2, 1, 40}, {8, 8, 1});
  const Image fog = Draw();
  EXPECT_GT(PixelAt(fog, {-1, 1, -4.5f}).r - PixelAt(fog, {-1, 1, -4.5f}).g, 0.5f);
  EXPECT_TRUE(Near(PixelAt(fog, {4, 3, 39.5f}), Color::White(), 0.05f));
}

TEST_F(GlScene, WorldTextShowsItsColourWhereItStands) {
  AddCamera({0, 0, -4}, {0, 0, 0});
  TextMesh* text = CreateObject("sign")->AddComponent<TextMesh>();
  text->SetText("II");
  text->SetCharacterSize(2.5f);
  text->SetColor(Color::Yellow());
  const Image img = Draw();
  // Pixels are counted over the whole window, so the test does not depend on where the strokes
  // fall exactly.
  int yellow = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) yellow += Near(img.At(x, y), Color::Yellow(), 0.1f) ? 1 : 0;
  }
  EXPECT_GT(yellow, 200);
}

TEST_F(GlScene, ScreenshotsHoldWhatWasDrawn) {
  AddCamera({0, 0, -6}, {0, 0, 0});
  Add(Primitives::Cube(), Colored(Color::Red(), false), {0, 0, 0});
  const Image img = Draw();
  const std::string path = ::testing::TempDir() + "/gl_scene_shot.png";
  ASSERT_TRUE(system_->GetRenderer().SaveScreenshot(path).Ok());
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator matter: without them this line would declare a
  // function instead of a vector.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = Texture::Decode(bytes);
  ASSERT_TRUE(decoded.Ok());
  EXPECT_EQ(decoded.Value()->Width(), img.width);
  // The camera looks at the origin, so the cube covers the centre of the 160x120 window, while the
  // corner keeps the clear colour.
  EXPECT_TRUE(Near(decoded.Value()->GetPixel(80, 60), Color::Red(), 0.02f));
  EXPECT_TRUE(Near(decoded.Value()->GetPixel(1, 1), Color(0.1f, 0.2f, 0.3f)));
}

// The same scene, built once per backend.
void BuildCountedScene(testing::SceneKit& kit) {
  kit.AddCamera({0, 8, -14}, {0, 0, 0});
  testing::SceneKit::AddSun({50, 30, 0}, true);
  auto a = testing::SceneKit::Colored(Color::White());
  auto glass = testing::SceneKit::Colored(Color(1, 1, 1, 0.4f));
  glass->SetBlend(BlendMode::Alpha);
  testing::SceneKit::Add(Primitives::Plane(), a, {0, 0, 0});
  for (int i = 0; i < 30; ++i) {
    // Every third object is a sphere and every fifth is glass, giving 10 spheres, 20 cubes and 6
    // see-through objects in all. Opaque and blended versions of both meshes therefore occur, in 5
    // rows of 6.
    MeshRenderer* r = testing::SceneKit::Add(i % 3 ? Primitives::Cube() : Primitives::Sphere(),
                                             i % 5 ? a : glass, {float(i % 6) - 3, 0.5f, float(i / 6) - 2});
    MaterialPropertyBlock b;
    b.SetColor("_BaseColor", Color(0.1f * (i % 10), 0.6f, 0.3f));
    r->SetPropertyBlock(b);
  }
  testing::SceneKit::Add(Primitives::Cube(), a, {0, 0, -40});  // behind the camera
}

TEST_F(GlScene, DrawCountsMatchTheNullBackend) {
  BuildCountedScene(*this);
  Draw();
  // This must be a copy, because the renderer that owns the counters is destroyed with the world
  // on the next line.
  const RenderStats gl = system_->GetRenderer().Stats();
  // The scene builders are not told which world to fill, so the GL world goes before the headless
  // one is made.
  world_.reset();
  World headless;
  RenderSystem& rs = RenderSystem::Install(headless);
  testing::SceneKit kit;
  BuildCountedScene(kit);
  headless.Frame(1.0f / 60.0f);
  const RenderStats& null = rs.GetRenderer().Stats();
  // Guards against a hollow match in which both backends drew next to nothing.
  EXPECT_GT(gl.sceneDrawCalls, 2);
  EXPECT_EQ(null.drawCalls, gl.drawCalls);
  EXPECT_EQ(null.sceneDrawCalls, gl.sceneDrawCalls);
  EXPECT_EQ(null.shadowDrawCalls, gl.shadowDrawCalls);
  EXPECT_EQ(null.instances, gl.instances);
  EXPECT_EQ(null.triangles, gl.triangles);
  EXPECT_EQ(null.culledRenderers, gl.culledRenderers);
}

}  // namespace
}  // namespace eng
