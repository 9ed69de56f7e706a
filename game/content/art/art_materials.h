// The shared materials of the game's art. Renderers share these and vary through property blocks
// ("_BaseColor", "_BaseMap"), so crowds draw in a handful of batches.
#pragma once

#include <memory>

#include "eng/render/material.h"

namespace game::art {

/// Every contestant's tracksuit parts (slot 0): the classic skin; skins swap "_BaseMap" per renderer.
const std::shared_ptr<eng::Material>& BodyMaterial();
/// The printed number on the chest (slot 1 of the chest renderer): cut-out, swapped per renderer.
const std::shared_ptr<eng::Material>& NumberMaterial();
/// Faces on heads: cut-out, swapped per renderer.
const std::shared_ptr<eng::Material>& FaceMaterial();
/// Vertex-coloured lit surfaces (skin, hair, hats, pets, props); tint with "_BaseColor".
const std::shared_ptr<eng::Material>& PaintMaterial();
/// Vertex-coloured surfaces that ignore light (glows, lamps, halos).
const std::shared_ptr<eng::Material>& GlowMaterial();
/// See-through glass (panels, marbles' shine); give a renderer its own copy to tint it.
const std::shared_ptr<eng::Material>& GlassMaterial();
/// Sand ground, tiled every 4 metres on a plane mesh made by MakeGroundMesh.
const std::shared_ptr<eng::Material>& SandMaterial();
/// Painted sky for arena walls.
const std::shared_ptr<eng::Material>& SkyMuralMaterial();
/// The dormitory floor.
const std::shared_ptr<eng::Material>& FloorMaterial();
/// A conveyor's belt (scroll its "_MainTex" offset).
const std::shared_ptr<eng::Material>& BeltMaterial();

}  // namespace game::art
