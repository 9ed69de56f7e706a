// Guards: the contestant part meshes in coverall colours, a hood rim, a belt and the rank mask.
#include "content/art/guard.h"

#include "content/art/accessories.h"
#include "content/art/art_materials.h"
#include "content/art/contestant.h"
#include "content/art/palette.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_builder.h"

namespace game::art {
namespace {

using eng::Bone;
using eng::Vec3;

const std::shared_ptr<eng::Mesh>& HoodMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    // The hood follows the head's measurements, so it keeps fitting if they change. It is 0.02
    // shallower than the head and set 0.04 back: its front lies 0.05 behind the face and its back
    // 0.03 beyond the head. Being 0.06 taller and raised 0.03, it adds height only at the top.
    const HeadShape h = ContestantHead();
    eng::MeshBuilder b;
    // The hood wraps the head's top, sides and back, leaving the front open for the mask.
    b.AddRoundedBox(h.center + Vec3(0, 0.03f, -0.04f), h.size + Vec3(0.06f, 0.06f, -0.02f), h.radius + 0.03f,
                    3);
    return b.Build("hood");
  }();
  return mesh;
}

const std::shared_ptr<eng::Mesh>& BeltMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    const eng::BoneInfo& hips = eng::GetBoneInfo(Bone::Hips);
    eng::MeshBuilder b;
    b.SetColor(palette::kInk);
    b.AddRoundedBox(hips.partOffset + Vec3(0, 0.07f, 0),
                    {hips.partSize.x + 0.03f, 0.06f, hips.partSize.z + 0.03f}, 0.03f, 1);
    b.SetColor(palette::kMetal);
    // The buckle's front reaches 0.021 beyond the hips and the belt's 0.015, so it stands proud of
    // the belt.
    b.AddBox(hips.partOffset + Vec3(0, 0.07f, hips.partSize.z * 0.5f + 0.016f), {0.07f, 0.045f, 0.01f});
    return b.Build("guard belt");
  }();
  return mesh;
}

// The colour goes into the renderer's own property block, so parts can share meshes and the paint
// material and still differ. White leaves the mesh's vertex colours as they are, which the belt
// relies on.
eng::MeshRenderer* Dress(eng::Object& o, const std::shared_ptr<eng::Mesh>& mesh, const Color& color) {
  auto* r = o.AddComponent<eng::MeshRenderer>(mesh, PaintMaterial());
  eng::MaterialPropertyBlock block;
  block.SetColor("_BaseColor", color);
  r->SetPropertyBlock(block);
  return r;
}

}  // namespace

GuardRig BuildGuard(eng::Object& root, GuardRank rank) {
  GuardRig rig;
  rig.bones = eng::BuildHumanoidSkeleton(root);
  for (int i = 0; i < eng::kBoneCount; ++i) {
    const Bone bone = static_cast<Bone>(i);
    const bool dark =
        bone == Bone::HandL || bone == Bone::HandR || bone == Bone::FootL || bone == Bone::FootR;
    // The head test comes first, giving the darker pink inside the hood; gloves and boots are ink
    // and the rest is plain pink.
    const Color c = bone == Bone::Head ? palette::kGuardPinkDark : dark ? palette::kInk : palette::kGuardPink;
    // One renderer is added per bone, even where the part mesh is null, so the first kBoneCount
    // entries of `renderers` can be indexed by Bone. Hood, belt and mask follow.
    rig.renderers.push_back(
        Dress(*rig.bones[static_cast<size_t>(i)]->GetObject(), ContestantPartMesh(bone), c));
  }
  eng::Object* head = rig.bones[static_cast<size_t>(Bone::Head)]->GetObject();
  rig.renderers.push_back(Dress(*eng::CreateObject("hood", head), HoodMesh(), palette::kGuardPink));
  rig.renderers.push_back(
      Dress(*eng::CreateObject("belt", rig.bones[static_cast<size_t>(Bone::Hips)]->GetObject()), BeltMesh(),
            Color::White()));
  const HeadShape h = ContestantHead();
  eng::Object* mask = eng::CreateObject("mask", head);
  // On the head's front surface, 0.05 ahead of the hood's front edge, so the hood does not cover
  // it.
  mask->GetTransform()->SetLocalPosition(h.center + Vec3(0, -0.02f, h.size.z * 0.5f));
  // The rank's value is the mask id: Circle 0, Triangle 1, Square 2. Reordering GuardRank would
  // change which mask each rank wears.
  rig.mask = BuildMask(*mask, static_cast<int>(rank));
  if (rig.mask) rig.renderers.push_back(rig.mask);
  eng::Object* grip = eng::CreateObject("grip", rig.bones[static_cast<size_t>(Bone::HandR)]->GetObject());
  grip->GetTransform()->SetLocalPosition({0, -0.08f, 0.02f});
  rig.grip = grip->GetTransform();
  return rig;
}

}  // namespace game::art
