// Props of the levels: the arena (ground, walls, finish line), the games' objects (rope, tin boxes,
// candy slabs, needle, marbles, glass panels and shards, paper tiles, knives), obstacles (saws, spikes,
// crates, mines, conveyors, spinners) and furniture. Meshes are made once and shared; most use
// PaintMaterial (vertex colours), so copies of one prop draw together.
#pragma once

#include <memory>
#include <vector>

#include "eng/core/math.h"
#include "eng/core/object.h"
#include "eng/render/material.h"
#include "eng/render/mesh.h"
#include "eng/render/mesh_renderer.h"

namespace game::art {

// [SECTION] Arena
/// A flat ground of `size` (x, z) metres centred on the origin, top at y = 0, its texture repeating every
/// `tile` metres (for SandMaterial or FloorMaterial).
std::shared_ptr<eng::Mesh> MakeGroundMesh(eng::Vec2 size, float tile = 4.0f);
/// A wall block of `size` whose faces show the sky mural (for SkyMuralMaterial), bottom at y = 0.
std::shared_ptr<eng::Mesh> MakeWallMesh(eng::Vec3 size);
/// A painted finish line `width` metres long across X, 0.4 m deep, lying on the ground.
std::shared_ptr<eng::Mesh> MakeFinishLineMesh(float width);

// [SECTION] The games' objects
/// A braided tug rope along Z, `length` metres, centred.
std::shared_ptr<eng::Mesh> MakeRopeMesh(float length, float radius = 0.06f);
/// A candy tin: the box (open top, origin at its bottom) and its lid (origin at the hinge line).
const std::shared_ptr<eng::Mesh>& TinBoxMesh();
const std::shared_ptr<eng::Mesh>& TinLidMesh();

enum class CandyShape { Circle, Triangle, Star, Umbrella, Count };
/// One piece of a candy slab; `inside` pieces form the stamped shape.
struct CandyPiece {
  std::shared_ptr<eng::Mesh> mesh;
  bool inside = false;
  eng::Vec3 center{0.0f};  ///< the piece's middle, in slab space
};
/// The stamped outline of `shape`: a closed counter-clockwise polygon round the slab centre, metres on the
/// 1 m slab (its 2D up is the slab's +Z once mapped as x → −x).
std::vector<eng::Vec2> CandyShapeOutline(CandyShape shape);
/// Where a ray from the slab centre at `angle` (radians) leaves `outline` (its farthest crossing).
float CandyOutlineRadius(const std::vector<eng::Vec2>& outline, float angle);
/// The pieces of a honeycomb slab (1 m across, 5 cm thick, top at y = 0.05) stamped with `shape`.
const std::vector<CandyPiece>& CandyPieces(CandyShape shape);

const std::shared_ptr<eng::Mesh>& NeedleMesh();      ///< points down -Y, tip at the origin
const std::shared_ptr<eng::Mesh>& MarbleMesh();      ///< 1 m across; tint with "_BaseColor"
const std::shared_ptr<eng::Mesh>& GlassPanelMesh();  ///< 1.2 x 0.05 x 1.2, top at y = 0 (for GlassMaterial)
/// Triangular shards of a broken panel, each centred on its own origin.
const std::vector<std::shared_ptr<eng::Mesh>>& GlassShardMeshes();
const std::shared_ptr<eng::Mesh>& GlassBridgeFrameMesh();  ///< steel rails of one row, 3 m wide
const std::shared_ptr<eng::Mesh>& PaperTileMesh();  ///< a folded paper tile, 0.3 m; tint with "_BaseColor"
const std::shared_ptr<eng::Mesh>& KnifeMesh();      ///< blade along +Y, grip at the origin
const std::shared_ptr<eng::Mesh>& SwordMesh();
const std::shared_ptr<eng::Mesh>& ShieldMesh();  ///< faces +Z
const std::shared_ptr<eng::Mesh>& CoffinMesh();  ///< black with a pink ribbon bow, lid up

// [SECTION] Obstacles
const std::shared_ptr<eng::Mesh>& SawBladeMesh();  ///< a toothed disc in the XY plane, 1.2 m across
const std::shared_ptr<eng::Mesh>& SawBaseMesh();   ///< the housing the blade spins in, on the ground
const std::shared_ptr<eng::Mesh>& SpikesMesh();    ///< a 1 m plate of spikes
const std::shared_ptr<eng::Mesh>& CrateMesh();     ///< a 1 m wooden crate, bottom at y = 0
/// Planks of a broken crate, each centred on its own origin.
const std::vector<std::shared_ptr<eng::Mesh>>& CratePlankMeshes();
const std::shared_ptr<eng::Mesh>& MineMesh();  ///< a flat mine; its lamp is at MineLampPosition()
eng::Vec3 MineLampPosition();
/// A conveyor 2 m wide and 6 m long along +Z: slot 0 frame, slot 1 rollers, slot 2 belt (scroll it).
const std::shared_ptr<eng::Mesh>& ConveyorMesh();
const std::shared_ptr<eng::Mesh>& SpinnerPostMesh();  ///< the post a spinner bar turns on
const std::shared_ptr<eng::Mesh>& SpinnerBarMesh();   ///< a 5 m bar across X, centred
const std::shared_ptr<eng::Mesh>& PuddleMesh();  ///< a flat pool (see-through blue in GlassMaterial tints)
const std::shared_ptr<eng::Mesh>& MoneyStackMesh();  ///< a bundle of notes
const std::shared_ptr<eng::Mesh>& CoinMesh();
/// A solid 2 m block painted with dots (stand-in for the field's big obstacles).
const std::shared_ptr<eng::Mesh>& SpottedBlockMesh();

// [SECTION] Furniture
const std::shared_ptr<eng::Mesh>& BunkBedMesh();
const std::shared_ptr<eng::Mesh>& TableMesh();
const std::shared_ptr<eng::Mesh>& ChairMesh();
const std::shared_ptr<eng::Mesh>& LockerMesh();
const std::shared_ptr<eng::Mesh>& PodiumMesh();  ///< a three-step winners' podium

/// Creates a child of `parent` named `name` drawing `mesh` with `material` (PaintMaterial when null).
/// Flat meshes (under 5 cm tall, such as the ground and lines) cast no shadows.
eng::MeshRenderer* AddProp(eng::Object& parent, const std::string& name,
                           const std::shared_ptr<eng::Mesh>& mesh, const eng::Vec3& position = {0, 0, 0},
                           const std::shared_ptr<eng::Material>& material = nullptr);

}  // namespace game::art
