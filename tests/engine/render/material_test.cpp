// Materials, property blocks and renderer slots: aliases, own copies, and shared materials left alone.
#include "eng/render/material.h"

#include <gtest/gtest.h>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/primitives.h"
#include "eng/render/texture.h"

namespace eng {
namespace {

// Each value is written under one name and read back under another, so setters and getters must
// resolve names the same way: _Color and _BaseColor share one colour, _MainTex and _BaseMap one
// texture with its scale and offset.
TEST(Material, PropertyNamesReachTheBuiltInsThroughTheirAliases) {
  auto m = Material::Create("m");
  auto tex = Texture::CreateSolid(Color::Red());
  m->SetColor("_Color", Color::Green());
  m->SetTexture("_MainTex", tex);
  m->SetTextureOffset("_MainTex", {0.25f, 0.5f});
  m->SetTextureScale("_BaseMap", {2, 3});
  m->SetColor("_EmissionColor", Color::Blue());
  EXPECT_EQ(m->BaseColor(), Color::Green());
  EXPECT_EQ(m->GetColor("_BaseColor"), Color::Green());
  EXPECT_EQ(m->BaseMap(), tex);
  EXPECT_EQ(m->GetTexture("_BaseMap"), tex);
  // The offset came in through _MainTex and the scale through _BaseMap, yet both land in one
  // vector, scale in x and y, offset in z and w. Neither setter may overwrite the other's half.
  EXPECT_EQ(m->BaseMapST(), Vec4(2, 3, 0.25f, 0.5f));
  EXPECT_EQ(m->GetVector("_MainTex_ST"), Vec4(2, 3, 0.25f, 0.5f));
  EXPECT_EQ(m->EmissionColor(), Color::Blue());
  // Other names are kept as they are.
  m->SetFloat("_Glossiness", 0.7f);
  m->SetTextureOffset("_DetailMap", {1, 1});
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.7f);
  // Only the offset was set, so the scale reads as 1; a default of 0 would collapse the texture
  // coordinates to a point.
  EXPECT_EQ(m->GetTextureScale("_DetailMap"), Vec2(1, 1));
  EXPECT_EQ(m->GetTextureOffset("_DetailMap"), Vec2(1, 1));
  EXPECT_FALSE(m->HasProperty("_Nothing"));
  EXPECT_EQ(m->GetFloat("_Nothing"), 0.0f);

  // The clone's values are independent of the source, but the texture object itself is shared by
  // pointer.
  auto copy = m->Clone();
  copy->SetBaseColor(Color::White());
  EXPECT_EQ(m->BaseColor(), Color::Green());
  EXPECT_EQ(copy->Name(), "m (Instance)");
  EXPECT_EQ(copy->BaseMap(), tex);
}

TEST(MaterialPropertyBlock, HoldsOnlyWhatWasSet) {
  MaterialPropertyBlock b;
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_FALSE(b.HasProperty("_BaseMap"));
  EXPECT_EQ(b.GetVector("_MainTex_ST"), Vec4(1, 1, 0, 0));
  b.SetTextureOffset("_MainTex", {0.5f, 0});
  // Setting the offset alone fills in a scale of 1, because the block stores both in a single
  // vector.
  EXPECT_EQ(*b.BaseMapST(), Vec4(1, 1, 0.5f, 0));
  b.SetTexture("_BaseMap", nullptr);  // an explicit "no texture" override
  // A null result from GetTexture can't tell a null override from a property that was never set;
  // HasProperty can.
  EXPECT_TRUE(b.HasProperty("_MainTex"));
  EXPECT_EQ(b.GetTexture("_BaseMap"), nullptr);
  b.SetColor("_BaseColor", Color::Red());
  EXPECT_EQ(b.GetColor("_Color"), Color::Red());
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
}

class RendererSlots : public ::testing::Test {
 protected:
  World world;
  // Must stay declared after world: members initialise in declaration order, and CreateObject
  // builds into the current world.
  MeshRenderer* r = CreateObject("body")->AddComponent<MeshRenderer>(Primitives::Cube());
};

TEST_F(RendererSlots, TextureSwapsGoThroughBlocksAndNeverTouchTheSharedMaterial) {
  auto shared = Material::Create("skin");
  auto number = Material::Create("number");
  r->SetSharedMaterials({shared, number});
  auto tex = Texture::CreateSolid(Color::Red());
  // Read the slot's block, change it and write it back, as the skin code does.
  MaterialPropertyBlock block;
  r->GetPropertyBlock(block, 1);
  EXPECT_TRUE(block.IsEmpty());
  block.SetTexture("_BaseMap", tex);
  r->SetPropertyBlock(block, 1);
  MaterialPropertyBlock again;
  r->GetPropertyBlock(again, 1);
  EXPECT_EQ(again.GetTexture("_BaseMap"), tex);
  // The block still holds slot 1's texture here, so the getter has to replace old contents even
  // when the slot has none of its own.
  r->GetPropertyBlock(again, 0);
  EXPECT_TRUE(again.IsEmpty());
  EXPECT_EQ(number->BaseMap(), nullptr);
  EXPECT_EQ(r->SharedMaterial(1), number);
  EXPECT_TRUE(r->HasPropertyBlock());

  LogCapture log;
  r->SetPropertyBlock(block, 2);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "RenderComponent::SetPropertyBlock: slot 2 past 2 materials of 'body'"));
  // Storing an empty block removes the override. Slot 1 had the only one, so the renderer then
  // reports none.
  r->SetPropertyBlock(MaterialPropertyBlock(), 1);
  EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(RendererSlots, GetMaterialMakesOneOwnCopyPerSlot) {
  auto shared = Material::Create("glass");
  MeshRenderer* other = CreateObject("other")->AddComponent<MeshRenderer>(Primitives::Cube(), shared);
  r->SetSharedMaterial(shared);
  auto own = r->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(r->GetMaterial(), own);
  EXPECT_EQ(r->SharedMaterial(), own);
  own->SetBaseColor(Color::Green());
  EXPECT_EQ(shared->BaseColor(), Color::White());
  EXPECT_EQ(other->SharedMaterial(), shared);
  LogCapture log;
  // The renderer has one material, so slot 5 is out of range: the call falls back to the existing
  // copy and logs once instead of making another clone.
  EXPECT_EQ(r->GetMaterial(5), own);
  EXPECT_EQ(log.Records().size(), 1u);
  // Setting a shared material again drops the own copy.
  r->SetSharedMaterial(shared);
  // The test still holds the old copy, so its address can't be reused and the inequality proves
  // that a new clone was made.
  EXPECT_NE(r->GetMaterial(), own);
}

TEST_F(RendererSlots, WorldBoundsFollowTheTransform) {
  r->GetTransform()->SetPosition({1, 2, 3});
  r->GetTransform()->SetLocalScale({2, 4, 1});
  r->GetTransform()->SetEulerAngles({0, 90, 0});
  // The unit cube's half sizes scale to (1, 2, 0.5); the quarter turn about Y then swaps x and z,
  // giving (0.5, 2, 1).
  const Bounds b = r->WorldBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);  // the unit-deep side now runs along X
  EXPECT_NEAR(b.extents.y, 2.0f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace eng
