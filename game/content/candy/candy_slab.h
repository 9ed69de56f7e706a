// The candy templates: a round slab cut into a few hundred pieces on a polar grid that follows the
// stamped shape, so the shape's own pieces meet the others exactly along its outline.
#pragma once

#include <memory>
#include <vector>

#include "content/art/props.h"
#include "eng/core/math.h"
#include "eng/physics/mesh_collider.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_level_manager.h"

namespace eng {
class Mesh;
}

namespace game::candy {

/// How the slab is cut (slab metres: 1 m across, 2.5 cm thick, top at y = kSlabTop).
struct SlabCut {
  /// Sectors round the outline; the inner rings of the shape use halves and quarters of it.
  int sectors = 60;
  /// Where the outside rings end, as shares of the way from the outline to the rim (last = 1).
  std::vector<float> outsideRings{0.3f, 0.62f, 1.0f};
};

inline constexpr float kSlabRadius = 0.5f;
inline constexpr float kSlabTop = 0.025f;

/// One piece: its meshes (in its own frame: centred on `center` and turned by `rotation` to face out
/// along its sector, slab space) and whether it is part of the shape.
struct SlabPiece {
  std::shared_ptr<eng::Mesh> mesh;
  /// The same piece without the candy's colour (white top, shaded walls): shown once cracked, so the
  /// grey tint reads as grey rather than as a darker candy.
  std::shared_ptr<eng::Mesh> plainMesh;
  /// Its top's colour.
  eng::Color color = eng::Color::White();
  std::shared_ptr<const eng::MeshData> collider;
  eng::Vec3 center{0.0f};
  eng::Quat rotation{1, 0, 0, 0};
  /// The box round the piece in its own frame: what it collides as once loose.
  eng::Vec3 boxCenter{0.0f};
  eng::Vec3 boxSize{0.0f};
  bool inside = false;
};

/// The pieces of a slab stamped with `shape`, and the record a revive repairs from. Built once per shape.
struct Slab {
  std::vector<SlabPiece> pieces;
  CandyModel model;
  int insideCount = 0;
};
const Slab& SlabFor(art::CandyShape shape);
/// Builds a slab with a given cut (tests and tools; the shipped one is SlabFor's).
Slab BuildSlab(art::CandyShape shape, const SlabCut& cut);

/// The shapes the candy level draws from: "Candy/Circle", "Candy/Triangle", "Candy/Star",
/// "Candy/Umbrella" (registered by path), each with its repair record.
const std::vector<CandyTemplate>& CandyTemplates();
/// The candy's uniform scale in its tin (the slab is 1 m across).
inline constexpr float kCandyScale = 0.4f;

}  // namespace game::candy
