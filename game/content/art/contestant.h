// The contestant figure: rigid tracksuit parts on the shared humanoid rig, a big head with hair, a face
// on its front, a printed number on the chest and back, and an anchor for hats.
//
// Body parts share one material (BodyMaterial); the skin is the "_BaseMap" of slot 0 of every body
// renderer, the number the "_BaseMap" of slot 1 of the first body renderer (the chest), and the face
// the "_BaseMap" of slot 0 of the face renderer. Skin tone and hair colour are "_BaseColor" blocks.
#pragma once

#include <memory>
#include <vector>

#include "eng/anim/humanoid_rig.h"
#include "eng/core/object.h"
#include "eng/render/mesh.h"
#include "eng/render/mesh_renderer.h"

namespace game::art {

enum class HairStyle { Short, Bob, Bun, Spiky, Bald, Count };

struct ContestantLook {
  int skin = 0;      ///< tracksuit colourway (SkinTexture)
  int number = 456;  ///< printed on chest and back
  int face = 0;      ///< FaceTexture
  int skinTone = 1;  ///< index of palette::kSkinTones
  HairStyle hair = HairStyle::Short;
  int hairColor = 0;  ///< index of palette::kHairColors
  int hat = -1;       ///< BuildHat id; -1 for none
};

/// What BuildContestant made, for the code that animates and dresses the figure.
struct ContestantRig {
  eng::BoneTransforms bones{};
  /// Tracksuit parts; [0] is the chest, whose slot 1 carries the number.
  std::vector<eng::MeshRenderer*> bodyRenderers;
  /// Head, neck and hands (skin tone) and hair (null when bald).
  std::vector<eng::MeshRenderer*> skinRenderers;
  eng::MeshRenderer* hair = nullptr;
  eng::MeshRenderer* face = nullptr;
  /// Child "hat" of the head bone, on top of the head; hats are built under it.
  eng::Transform* hatAnchor = nullptr;
  /// Child "mask" of the head bone, on the face; masks are built under it.
  eng::Transform* maskAnchor = nullptr;
};

/// Builds the skeleton under `root` (facing +Z, feet at the root) and dresses it.
ContestantRig BuildContestant(eng::Object& root, const ContestantLook& look = {});

/// Puts skin `id` on material 0 of every body renderer (keeping other block values).
void SetContestantSkin(const ContestantRig& rig, int id);
/// Prints `number` on the chest and back.
void SetContestantNumber(const ContestantRig& rig, int number);
/// Shows a face texture.
void SetContestantFace(const ContestantRig& rig, const std::shared_ptr<eng::Texture>& face);
/// Tints the skin parts and the hair.
void SetContestantColors(const ContestantRig& rig, const eng::Color& skinTone, const eng::Color& hairColor);
/// Restyles a built figure's hair, hair colour and skin tone to `look`'s (the hair is made on the head
/// when the figure was bald, and hidden for Bald). Skin, face, number and hat are left alone.
void SetContestantHead(ContestantRig& rig, const ContestantLook& look);

/// The mesh of a bone's part (null for bones without one). Shared by every figure on the rig.
const std::shared_ptr<eng::Mesh>& ContestantPartMesh(eng::Bone bone);
/// The curved face patch on the head's front (head-bone space).
const std::shared_ptr<eng::Mesh>& FacePatchMesh();
const std::shared_ptr<eng::Mesh>& HairMesh(HairStyle style);

/// Where the head's front surface is, in head-bone space: centre of the face and the head's rounding.
struct HeadShape {
  eng::Vec3 center;  ///< centre of the head part
  eng::Vec3 size;
  float radius;
};
HeadShape ContestantHead();

}  // namespace game::art
