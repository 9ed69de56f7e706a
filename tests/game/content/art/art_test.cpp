// The game's art: contestants share one material and swap looks through blocks, crowds batch, the
// printed numbers and accessories fit, the doll stands tall, candy slabs split into their pieces.
#include <gtest/gtest.h>

#include "content/art/accessories.h"
#include "content/art/art_materials.h"
#include "content/art/art_textures.h"
#include "content/art/contestant.h"
#include "content/art/doll.h"
#include "content/art/guard.h"
#include "content/art/props.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/render/camera.h"
#include "eng/render/render_system.h"

namespace game::art {
namespace {

class Art : public ::testing::Test {
 protected:
  void SetUp() override { rs = &eng::RenderSystem::Install(world); }
  static std::shared_ptr<eng::Texture> BlockTexture(const eng::MeshRenderer* r, int slot) {
    eng::MaterialPropertyBlock b;
    r->GetPropertyBlock(b, slot);
    return b.GetTexture("_BaseMap");
  }
  eng::World world;
  eng::RenderSystem* rs = nullptr;
};

TEST_F(Art, ContestantsShareOneMaterialAndChangeLooksThroughBlocks) {
  eng::Object* o = eng::CreateObject("Contestant");
  ContestantRig rig = BuildContestant(*o, {.skin = 2, .number = 67, .face = 1});
  ASSERT_FALSE(rig.bodyRenderers.empty());
  const eng::MeshRenderer* chest = rig.bodyRenderers.front();
  ASSERT_EQ(chest->MaterialCount(), 2);
  EXPECT_EQ(chest->SharedMaterial(1), NumberMaterial());
  EXPECT_EQ(BlockTexture(chest, 1), NumberTexture(67));
  for (const eng::MeshRenderer* r : rig.bodyRenderers) {
    EXPECT_EQ(r->SharedMaterial(0), BodyMaterial());
    EXPECT_EQ(BlockTexture(r, 0), SkinTexture(2));
  }
  SetContestantSkin(rig, 5);
  SetContestantNumber(rig, 1);
  for (const eng::MeshRenderer* r : rig.bodyRenderers) EXPECT_EQ(BlockTexture(r, 0), SkinTexture(5));
  EXPECT_EQ(BlockTexture(chest, 1), NumberTexture(1));
  EXPECT_EQ(BodyMaterial()->BaseMap(), SkinTexture(0));  // the shared material never changes
  SetContestantSkin(rig, 99);
  EXPECT_EQ(BlockTexture(chest, 0), SkinTexture(0));
  // The face sits on the head bone the game finds by path.
  eng::Transform* head = o->GetTransform()->Find("Armature/body_d/body_u/neck/head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(rig.face->GetTransform()->Parent(), head);
  EXPECT_EQ(rig.hatAnchor->Parent(), head);
  SetContestantFace(rig, WinFaceTexture());
  EXPECT_EQ(BlockTexture(rig.face, 0), WinFaceTexture());
}

TEST_F(Art, AHundredContestantsDrawInAHandfulOfBatches) {
  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>()->SetClearMode(eng::CameraClear::SolidColor);
  cam->GetTransform()->SetPosition({0, 30, -40});
  cam->GetTransform()->LookAt({0, 0, 8});
  for (int i = 0; i < 100; ++i) {
    eng::Object* o = eng::CreateObject("Contestant");
    BuildContestant(*o, {.skin = i % SkinCount(),
                         .number = i + 1,
                         .face = i % FaceCount(),
                         .skinTone = i % 5,
                         .hair = static_cast<HairStyle>(i % static_cast<int>(HairStyle::Count)),
                         .hairColor = i % 6});
    o->GetTransform()->SetPosition({(i % 10) * 1.5f - 7, 0, (i / 10) * 1.5f});
  }
  world.Frame(1.0f / 60.0f);
  const eng::RenderStats& s = rs->GetRenderer().Stats();
  EXPECT_EQ(s.visibleRenderers, 100 * 18 - 20);  // 16 parts, the face, and hair on all but the bald fifth
  // One draw per part shape (left and right limbs differ by their stripe), four hair styles, the face
  // and the number: skins, numbers, faces and colours never split a batch.
  EXPECT_LE(s.sceneDrawCalls, 20);
}

TEST_F(Art, NumbersPrintWhiteDigitsOnAClearGround) {
  auto tex = NumberTexture(456);
  EXPECT_EQ(NumberTexture(456), tex);
  EXPECT_NE(NumberTexture(457), tex);
  EXPECT_EQ(tex->Width(), 128);
  EXPECT_EQ(tex->GetPixel(0, 0).a, 0.0f);
  int white = 0;
  for (int y = 0; y < tex->Height(); ++y) {
    for (int x = 0; x < tex->Width(); ++x) {
      const eng::Color c = tex->GetPixel(x, y);
      if (c.a > 0.9f && c.r > 0.9f && c.g > 0.9f) ++white;
    }
  }
  EXPECT_GT(white, 600);
  EXPECT_EQ(NumberTexture(-5), NumberTexture(0));
}

TEST_F(Art, AccessoriesFitWhereTheyAreWorn) {
  for (int i = 0; i < kHatCount; ++i) {
    const eng::Bounds b = HatMesh(i)->LocalBounds();
    EXPECT_GT(b.Min().y, -0.25f) << HatName(i);  // sits on the head top, not over the face
    EXPECT_LT(b.Size().x, 0.9f) << HatName(i);
    EXPECT_GT(HatMesh(i)->TriangleCount(), 10) << HatName(i);
  }
  for (int i = 0; i < kMaskCount; ++i) {
    const eng::Bounds b = MaskMesh(i)->LocalBounds();
    EXPECT_GT(b.Min().z, -0.15f) << MaskName(i);  // stays on the face
    EXPECT_LT(b.Size().x, 0.5f) << MaskName(i);
  }
  for (int i = 0; i < kPetCount; ++i) {
    const eng::Bounds b = PetMesh(i)->LocalBounds();
    EXPECT_NEAR(b.Min().y, 0.0f, 0.02f) << PetName(i);  // stands on its origin
    EXPECT_GT(b.Size().y, 0.3f) << PetName(i);
    EXPECT_LT(b.Size().y, 0.8f) << PetName(i);
  }
  eng::LogCapture log;
  eng::Object* anchor = eng::CreateObject("anchor");
  EXPECT_EQ(BuildHat(*anchor, kHatCount), nullptr);
  EXPECT_EQ(BuildPet(*anchor, -1), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "BuildHat: no such id 18"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "BuildPet: no such id -1"));
  EXPECT_NE(BuildHat(*anchor, kBasicHat), nullptr);
}

TEST_F(Art, TheDollStandsTallWithATurningHeadAndUnlitEyes) {
  eng::Object* doll = eng::CreateObject("Doll");
  DollRig rig = BuildDoll(*doll);
  EXPECT_GT(rig.height, 6.0f);
  EXPECT_LT(rig.height, 8.0f);
  float top = 0;
  for (const eng::MeshRenderer* r : rig.renderers) top = std::max(top, r->WorldBounds().Max().y);
  EXPECT_NEAR(top, rig.height, 0.3f);
  EXPECT_EQ(doll->GetTransform()->Find("Head"), rig.head);
  for (const eng::Light* l : rig.eyeLights) {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Intensity(), 0.0f);
    EXPECT_TRUE(l->GetTransform()->IsChildOf(rig.head));
  }
  EXPECT_NE(rig.eyes->SharedMaterial(), PaintMaterial());  // its own, for glowing
  const eng::Vec3 eyesBefore = rig.eyes->WorldBounds().center;
  rig.head->SetLocalEulerAngles({0, 180, 0});
  EXPECT_LT(rig.eyes->WorldBounds().center.z, eyesBefore.z - 1.0f);  // looking back now
}

// Top-facing area of a mesh: what a piece covers seen from above.
float TopArea(const eng::Mesh& m) {
  float area = 0;
  const auto& v = m.Vertices();
  const auto& idx = m.Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    const eng::Vec3 n =
        eng::Cross(v[idx[i + 1]].position - v[idx[i]].position, v[idx[i + 2]].position - v[idx[i]].position);
    if (n.y > 0 && n.y > 0.99f * eng::Length(n)) area += 0.5f * n.y;
  }
  return area;
}

TEST_F(Art, CandySlabsSplitIntoTheirShapeAndOutsidePieces) {
  for (int s = 0; s < static_cast<int>(CandyShape::Count); ++s) {
    const auto& pieces = CandyPieces(static_cast<CandyShape>(s));
    int inside = 0;
    float area = 0, shape = 0;
    for (const CandyPiece& p : pieces) {
      inside += p.inside ? 1 : 0;
      const float a = TopArea(*p.mesh);
      EXPECT_GT(a, 0.005f) << s;
      area += a;
      if (p.inside) shape = a;
    }
    EXPECT_EQ(inside, 1) << s;
    EXPECT_GT(pieces.size(), 4u) << s;
    // Together the pieces cover the slab once (less the hairline cracks); the shape is a part of it.
    EXPECT_NEAR(area, eng::kPi * 0.25f, 0.03f) << s;
    EXPECT_GT(shape, 0.03f) << s;
    EXPECT_LT(shape, 0.4f) << s;
  }
}

TEST_F(Art, GuardsWearTheirRanksMask) {
  for (GuardRank rank : {GuardRank::Circle, GuardRank::Triangle, GuardRank::Square}) {
    eng::Object* g = eng::CreateObject("Guard");
    GuardRig rig = BuildGuard(*g, rank);
    ASSERT_NE(rig.mask, nullptr);
    EXPECT_EQ(rig.mask->GetMesh(), MaskMesh(static_cast<int>(rank)));
    EXPECT_NE(rig.grip, nullptr);
    EXPECT_GE(rig.renderers.size(), static_cast<size_t>(eng::kBoneCount));
  }
}

}  // namespace
}  // namespace game::art
