// The contestant figure: part meshes per bone (tracksuit cells, printed number, face patch, hair) and
// the builder that hangs them on the shared rig.
#include "content/art/contestant.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>

#include "content/art/accessories.h"
#include "content/art/art_materials.h"
#include "content/art/art_shapes.h"
#include "content/art/art_textures.h"
#include "content/art/palette.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_builder.h"

namespace game::art {
namespace {

using eng::Bone;
using eng::BoxUv;
using eng::MeshBuilder;
using eng::Vec2;
using eng::Vec3;

// Builds a contestant by hanging shared part meshes on a humanoid skeleton and then colouring them
// per renderer. Meshes are made once, in their bone's local space, and reused by all contestants;
// what differs between two of them goes into property blocks, so the shared materials are never
// edited. The builder first creates the renderers and anchors and then runs the same setters that
// later change the look, which therefore need a rig already filled in. Head, face patch and hair
// take their position from one head shape, so they move together.
constexpr int kFaces = 6;  // box face order: +X, -X, +Y, -Y, +Z, -Z

// A plain box a little inside the mesh's bounds: casts the same shadow at a tenth of the triangles.
std::shared_ptr<eng::Mesh> ShadowBox(const eng::Mesh& mesh) {
  MeshBuilder b;
  const eng::Bounds& bounds = mesh.LocalBounds();
  // Each side is at least 0.01, so a flat mesh still gets a box with some thickness.
  b.AddBox(bounds.center, glm::max(bounds.Size() * 0.9f, Vec3(0.01f)));
  return b.Build(mesh.Name() + " shadow");
}

// Turns one cell per box face into texture rectangles; the array must follow the face order given
// above.
BoxUv Cells(std::array<SkinCell, kFaces> faces) {
  BoxUv uv;
  for (int i = 0; i < kFaces; ++i)
    uv.faces[static_cast<size_t>(i)] = SkinCellRect(faces[static_cast<size_t>(i)]);
  return uv;
}

// A limb with the trim stripe down both sides, so left and right limbs share one mesh.
BoxUv Limb(SkinCell plain, SkinCell striped, SkinCell end) {
  // The stripe goes on +X and -X, and the end cell on the bottom face, where a lower limb shows
  // its cuff.
  return Cells({striped, striped, plain, end, plain, plain});
}

// Makes one bone's mesh from the rig's part offset and size, then gives it a simpler shadow mesh.
// Bone::Count has no part and yields null.
std::shared_ptr<eng::Mesh> BuildPart(Bone bone) {
  const eng::BoneInfo& info = eng::GetBoneInfo(bone);
  const Vec3 c = info.partOffset, s = info.partSize;
  MeshBuilder b;
  switch (bone) {
    case Bone::Hips:
      b.AddRoundedBox(c, s, 0.07f, 1,
                      Cells({SkinCell::Waist, SkinCell::Waist, SkinCell::Trousers, SkinCell::Trousers,
                             SkinCell::Waist, SkinCell::Waist}));
      break;
    case Bone::Chest: {
      // Shared by the box and both number patches; if they used different radii, the patches would
      // leave the surface near the edges.
      const float r = 0.09f;
      b.AddRoundedBox(c, s, r, 2,
                      Cells({SkinCell::JacketSide, SkinCell::JacketSide, SkinCell::JacketTop,
                             SkinCell::JacketSide, SkinCell::JacketFront, SkinCell::JacketBack}));
      // Slot 1: the number, small on the chest and large on the back.
      b.NextSubMesh();
      AddFrontPatch(b, c, s, r, {0.24f, 0.12f}, 0.004f, {0, 0.05f}, 2);
      // Moves the chest centre to the origin, turns half a circle about Y and moves it back, so
      // the next front patch lands on the back and reads correctly from behind.
      b.SetTransform(glm::rotate(glm::translate(eng::Mat4(1.0f), c), eng::kPi, Vec3(0, 1, 0)) *
                     glm::translate(eng::Mat4(1.0f), -c));
      AddFrontPatch(b, c, s, r, {0.34f, 0.17f}, 0.004f, {0, 0.02f}, 2);
      // Clears the half turn so it can't affect geometry added later to this builder.
      b.ResetTransform();
      break;
    }
    case Bone::Neck:
      // The extra 0.06 makes the neck reach 0.03 past its nominal part at each end.
      b.AddCylinder(c, 0.075f, s.y + 0.06f, 10);
      break;
    case Bone::Head: {
      const HeadShape h = ContestantHead();
      b.AddRoundedBox(h.center, h.size, h.radius, 2);
      break;
    }
    case Bone::UpperArmL:
    case Bone::UpperArmR:
      // Limbs are made slightly longer than the rig's part size, here by 0.01 at each end.
      b.AddRoundedBox(c, s + Vec3(0.01f, 0.02f, 0.01f), 0.055f, 1,
                      Limb(SkinCell::Sleeve, SkinCell::SleeveStripe, SkinCell::Sleeve));
      break;
    case Bone::LowerArmL:
    case Bone::LowerArmR:
      b.AddRoundedBox(c, s + Vec3(0, 0.02f, 0), 0.05f, 1,
                      Limb(SkinCell::Sleeve, SkinCell::SleeveStripe, SkinCell::Cuff));
      break;
    case Bone::HandL:
    case Bone::HandR:
      b.AddRoundedBox(c, s, 0.035f, 1);
      break;
    case Bone::UpperLegL:
    case Bone::UpperLegR:
      b.AddRoundedBox(c, s + Vec3(0, 0.03f, 0), 0.065f, 1,
                      Limb(SkinCell::Trousers, SkinCell::TrousersStripe, SkinCell::Trousers));
      break;
    case Bone::LowerLegL:
    case Bone::LowerLegR:
      b.AddRoundedBox(c, s + Vec3(0, 0.04f, 0), 0.06f, 1,
                      Limb(SkinCell::Trousers, SkinCell::TrousersStripe, SkinCell::Cuff));
      break;
    case Bone::FootL:
    case Bone::FootR:
      b.AddRoundedBox(c, s + Vec3(0.01f, 0.02f, 0.02f), 0.04f, 1,
                      Cells({SkinCell::Shoe, SkinCell::Shoe, SkinCell::ShoeTop, SkinCell::Sole,
                             SkinCell::Shoe, SkinCell::Shoe}));
      break;
    case Bone::Count:
      return nullptr;
  }
  auto mesh = b.Build(std::string(info.name));
  mesh->SetShadowMesh(ShadowBox(*mesh));
  return mesh;
}

// Decides both the material and the renderer list: these parts are tinted by skin tone, the others
// textured by the tracksuit.
bool IsSkinPart(Bone b) {
  return b == Bone::Head || b == Bone::Neck || b == Bone::HandL || b == Bone::HandR;
}

// Changes one texture or colour and leaves the rest of the block alone; a null argument means no
// change. A slot of 0 or more addresses that material slot, and -1 the renderer's general block.
void SetBlockValue(eng::MeshRenderer* r, int slot, const std::shared_ptr<eng::Texture>* texture,
                   const eng::Color* color) {
  // A contestant built bald has no hair renderer, so callers may pass null.
  if (!r) return;
  eng::MaterialPropertyBlock block;
  // Reads the current block first, since writing a fresh one would drop values set earlier.
  if (slot >= 0)
    r->GetPropertyBlock(block, slot);
  else
    r->GetPropertyBlock(block);
  if (texture) block.SetTexture("_BaseMap", *texture);
  if (color) block.SetColor("_BaseColor", *color);
  if (slot >= 0)
    r->SetPropertyBlock(block, slot);
  else
    r->SetPropertyBlock(block);
}

}  // namespace

HeadShape ContestantHead() {
  const eng::BoneInfo& info = eng::GetBoneInfo(Bone::Head);
  return {info.partOffset, info.partSize, 0.15f};
}

const std::shared_ptr<eng::Mesh>& ContestantPartMesh(Bone bone) {
  static const std::array<std::shared_ptr<eng::Mesh>, eng::kBoneCount> meshes = [] {
    std::array<std::shared_ptr<eng::Mesh>, eng::kBoneCount> out;
    for (int i = 0; i < eng::kBoneCount; ++i) out[static_cast<size_t>(i)] = BuildPart(static_cast<Bone>(i));
    // Left and right parts are the same shape.
    for (auto [right, left] : {std::pair{Bone::UpperArmR, Bone::UpperArmL},
                               {Bone::LowerArmR, Bone::LowerArmL},
                               {Bone::HandR, Bone::HandL},
                               {Bone::UpperLegR, Bone::UpperLegL},
                               {Bone::LowerLegR, Bone::LowerLegL},
                               {Bone::FootR, Bone::FootL}}) {
      // Replaces the right mesh with the left one, so both sides point to the same object and the
      // separately built right mesh is released.
      out[static_cast<size_t>(right)] = out[static_cast<size_t>(left)];
    }
    return out;
  }();
  static const std::shared_ptr<eng::Mesh> none;
  // Bone::Count is one past the end of the array, so it is answered before indexing.
  return bone == Bone::Count ? none : meshes[static_cast<size_t>(bone)];
}

const std::shared_ptr<eng::Mesh>& FacePatchMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    const HeadShape h = ContestantHead();
    MeshBuilder b;
    // Uses the head's own radius, so the patch bends with its rounded edges, and sits 0.02 below
    // the head's centre.
    AddFrontPatch(b, h.center, h.size, h.radius, {0.40f, 0.40f}, 0.004f, {0, -0.02f}, 4);
    return b.Build("face");
  }();
  return mesh;
}

const std::shared_ptr<eng::Mesh>& HairMesh(HairStyle style) {
  static const std::array<std::shared_ptr<eng::Mesh>, static_cast<size_t>(HairStyle::Count)> meshes = [] {
    std::array<std::shared_ptr<eng::Mesh>, static_cast<size_t>(HairStyle::Count)> out;
    const HeadShape h = ContestantHead();
    const Vec3 top = h.center + Vec3(0, 0.15f, -0.015f);
    // The crown and the back of the head, common to all the hair styles built below.
    const auto cap = [&](MeshBuilder& b) {
      b.AddRoundedBox(top, {0.50f, 0.20f, 0.48f}, 0.09f, 1);
      b.AddRoundedBox(h.center + Vec3(0, 0.0f, -0.12f), {0.50f, 0.36f, 0.26f}, 0.10f, 1);
    };
    {
      MeshBuilder b;
      cap(b);
      b.AddRoundedBox(h.center + Vec3(0, 0.115f, 0.205f), {0.40f, 0.07f, 0.07f}, 0.03f, 1);
      out[static_cast<size_t>(HairStyle::Short)] = b.Build("hair short");
    }
    {
      MeshBuilder b;
      cap(b);
      b.AddRoundedBox(h.center + Vec3(0, -0.07f, -0.10f), {0.52f, 0.30f, 0.30f}, 0.10f, 1);
      // One panel over each side of the head, mirrored in X.
      for (float side : {-1.0f, 1.0f}) {
        b.AddRoundedBox(h.center + Vec3(side * 0.238f, -0.03f, 0.04f), {0.07f, 0.36f, 0.36f}, 0.03f, 1);
      }
      b.AddRoundedBox(h.center + Vec3(0, 0.13f, 0.21f), {0.46f, 0.09f, 0.07f}, 0.035f, 1);
      out[static_cast<size_t>(HairStyle::Bob)] = b.Build("hair bob");
    }
    {
      MeshBuilder b;
      cap(b);
      b.SetSmooth(true);
      b.AddSphere(h.center + Vec3(0, 0.25f, -0.13f), 0.10f, 8, 5);
      out[static_cast<size_t>(HairStyle::Bun)] = b.Build("hair bun");
    }
    {
      MeshBuilder b;
      cap(b);
      const Vec3 spikes[] = {{0, 0.31f, 0.06f},
                             {-0.13f, 0.29f, 0.0f},
                             {0.13f, 0.29f, 0.0f},
                             {-0.06f, 0.30f, -0.12f},
                             {0.08f, 0.29f, -0.14f}};
      // Five-sided cones, placed relative to the head's centre.
      for (const Vec3& s : spikes) b.AddCone(h.center + s, 0.07f, 0.16f, 5);
      out[static_cast<size_t>(HairStyle::Spiky)] = b.Build("hair spiky");
    }
    for (auto& m : out) {
      // Styles that no block above filled stay null and are skipped.
      if (m) m->SetShadowMesh(ShadowBox(*m));
    }
    return out;
  }();
  static const std::shared_ptr<eng::Mesh> none;
  const size_t i = static_cast<size_t>(style);
  // Converting to an unsigned index makes a negative style huge, so this one test catches both
  // ends and returns a null mesh.
  return i < meshes.size() ? meshes[i] : none;
}

ContestantRig BuildContestant(eng::Object& root, const ContestantLook& look) {
  ContestantRig rig;
  rig.bones = eng::BuildHumanoidSkeleton(root);
  // The chest first: it carries the number in slot 1.
  constexpr Bone kOrder[] = {Bone::Chest,     Bone::Hips,      Bone::UpperArmL, Bone::LowerArmL,
                             Bone::UpperArmR, Bone::LowerArmR, Bone::UpperLegL, Bone::LowerLegL,
                             Bone::FootL,     Bone::UpperLegR, Bone::LowerLegR, Bone::FootR,
                             Bone::Neck,      Bone::Head,      Bone::HandL,     Bone::HandR};
  // The order matters: the chest becomes the first body renderer, which is where
  // SetContestantNumber looks for the number slot.
  for (Bone bone : kOrder) {
    eng::Object* o = rig.bones[static_cast<size_t>(bone)]->GetObject();
    if (IsSkinPart(bone)) {
      rig.skinRenderers.push_back(
          o->AddComponent<eng::MeshRenderer>(ContestantPartMesh(bone), PaintMaterial()));
      continue;
    }
    auto* r = o->AddComponent<eng::MeshRenderer>(ContestantPartMesh(bone), BodyMaterial());
    // The chest mesh has two submeshes and so needs a second material for the number.
    if (bone == Bone::Chest) r->SetSharedMaterials({BodyMaterial(), NumberMaterial()});
    rig.bodyRenderers.push_back(r);
  }
  eng::Object* head = rig.bones[static_cast<size_t>(Bone::Head)]->GetObject();
  // A bald contestant gets no hair object here; SetContestantHead can add one later.
  if (look.hair != HairStyle::Bald && HairMesh(look.hair)) {
    eng::Object* hair = eng::CreateObject("hair", head);
    rig.hair = hair->AddComponent<eng::MeshRenderer>(HairMesh(look.hair), PaintMaterial());
  }
  eng::Object* face = eng::CreateObject("face", head);
  rig.face = face->AddComponent<eng::MeshRenderer>(FacePatchMesh(), FaceMaterial());
  // The patch lies 0.004 off the head, which already casts a shadow of its own.
  rig.face->SetCastShadows(false);
  const HeadShape h = ContestantHead();
  eng::Object* hat = eng::CreateObject("hat", head);
  // Half the head's height above its centre is the top of the head, where hats sit.
  hat->GetTransform()->SetLocalPosition(h.center + Vec3(0, h.size.y * 0.5f, 0));
  rig.hatAnchor = hat->GetTransform();
  eng::Object* mask = eng::CreateObject("mask", head);
  // On the front of the head, lowered by the same 0.02 as the face patch.
  mask->GetTransform()->SetLocalPosition(h.center + Vec3(0, -0.02f, h.size.z * 0.5f));
  rig.maskAnchor = mask->GetTransform();

  // Runs after the renderers exist, because the setters write to the lists filled above.
  SetContestantSkin(rig, look.skin);
  SetContestantNumber(rig, look.number);
  SetContestantFace(rig, FaceTexture(look.face));
  SetContestantHead(rig, look);
  // A negative id means no hat.
  if (look.hat >= 0) BuildHat(*hat, look.hat);
  return rig;
}

// Applies hair style, hair colour and skin tone to an existing rig, both while building and on
// later changes; hat, face, number and tracksuit stay as they are.
void SetContestantHead(ContestantRig& rig, const ContestantLook& look) {
  const bool bald = look.hair == HairStyle::Bald || !HairMesh(look.hair);
  if (bald) {
    // Hidden rather than destroyed, so the renderer can be reused when hair returns.
    if (rig.hair) rig.hair->GetObject()->SetActive(false);
  } else {
    // Reached when the contestant was built bald and now gets hair for the first time.
    if (!rig.hair) {
      eng::Object* hair = eng::CreateObject("hair", rig.bones[static_cast<size_t>(Bone::Head)]->GetObject());
      rig.hair = hair->AddComponent<eng::MeshRenderer>(HairMesh(look.hair), PaintMaterial());
    }
    rig.hair->SetMesh(HairMesh(look.hair));
    rig.hair->GetObject()->SetActive(true);
  }
  const size_t tone =
      static_cast<size_t>(std::clamp(look.skinTone, 0, static_cast<int>(std::size(palette::kSkinTones)) - 1));
  const size_t hairColor = static_cast<size_t>(
      std::clamp(look.hairColor, 0, static_cast<int>(std::size(palette::kHairColors)) - 1));
  // Comes last, so a hair renderer created just above is coloured as well.
  SetContestantColors(rig, palette::kSkinTones[tone], palette::kHairColors[hairColor]);
}

void SetContestantSkin(const ContestantRig& rig, int id) {
  const std::shared_ptr<eng::Texture> skin = SkinTexture(id);
  // Writes slot 0, so the chest keeps its number in slot 1.
  for (eng::MeshRenderer* r : rig.bodyRenderers) SetBlockValue(r, 0, &skin, nullptr);
}

void SetContestantNumber(const ContestantRig& rig, int number) {
  // An empty rig has no chest to print on, and front() on an empty list is undefined.
  if (rig.bodyRenderers.empty()) return;
  const std::shared_ptr<eng::Texture> tex = NumberTexture(number);
  SetBlockValue(rig.bodyRenderers.front(), 1, &tex, nullptr);
}

void SetContestantFace(const ContestantRig& rig, const std::shared_ptr<eng::Texture>& face) {
  SetBlockValue(rig.face, 0, &face, nullptr);
}

void SetContestantColors(const ContestantRig& rig, const eng::Color& skinTone, const eng::Color& hairColor) {
  // Tints the vertex-coloured parts through the general block, with no texture change.
  for (eng::MeshRenderer* r : rig.skinRenderers) SetBlockValue(r, -1, nullptr, &skinTone);
  SetBlockValue(rig.hair, -1, nullptr, &hairColor);
}

}  // namespace game::art
