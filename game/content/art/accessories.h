// Accessories: hats worn on the head, masks worn over the face, and small animal pets.
#pragma once

#include <memory>
#include <string_view>

#include "eng/core/object.h"
#include "eng/render/mesh.h"
#include "eng/render/mesh_renderer.h"

namespace game::art {

inline constexpr int kHatCount = 18;
/// The plain hat every player starts with.
inline constexpr int kBasicHat = 11;
inline constexpr int kMaskCount = 8;
inline constexpr int kPetCount = 6;

std::string_view HatName(int id);
std::string_view MaskName(int id);
std::string_view PetName(int id);

/// Hat meshes sit on a contestant's hat anchor (the top of the head, facing +Z). Null for a bad id.
const std::shared_ptr<eng::Mesh>& HatMesh(int id);
/// Mask meshes sit on a contestant's mask anchor (the middle of the face, +Z out of it).
const std::shared_ptr<eng::Mesh>& MaskMesh(int id);
/// Pet meshes stand on their origin, facing +Z, about half a metre tall.
const std::shared_ptr<eng::Mesh>& PetMesh(int id);

/// Builds hat `id` as a child of `anchor`; null (and a log line) for a bad id.
eng::MeshRenderer* BuildHat(eng::Object& anchor, int id);
/// Builds mask `id` as a child of `anchor`.
eng::MeshRenderer* BuildMask(eng::Object& anchor, int id);
/// Puts pet `id`'s renderer on `pet` (its first renderer, which the pet code measures).
eng::MeshRenderer* BuildPet(eng::Object& pet, int id);

}  // namespace game::art
