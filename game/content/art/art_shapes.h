// Shape helpers shared by the art builders (placing parts, curved patches that hug rounded boxes, outlines).
#pragma once

#include "eng/render/mesh_builder.h"

namespace game::art {

/// The placement of a part: a move to `position` after a turn by `eulerDegrees`.
eng::Mat4 At(eng::Vec3 position, eng::Vec3 eulerDegrees = {0, 0, 0});

/// A patch of `patch` size (x, y) on the +Z face of a rounded box (`boxCenter`, `boxSize`, `radius`),
/// lifted `lift` off the surface, following its curve round the edges. Maps the full texture, v = 0 at
/// the top, readable from the front.
void AddFrontPatch(eng::MeshBuilder& b, const eng::Vec3& boxCenter, const eng::Vec3& boxSize, float radius,
                   eng::Vec2 patch, float lift, eng::Vec2 patchOffset = {0, 0}, int steps = 6);

/// A flat ring in the XY plane (facing -Z and +Z), e.g. a circle symbol.
void AddRing(eng::MeshBuilder& b, const eng::Vec3& center, float radius, float width, float depth,
             int segments = 24);
/// The outline of a regular polygon (3 = triangle, 4 = square) as bars in the XY plane.
void AddPolygonOutline(eng::MeshBuilder& b, const eng::Vec3& center, float radius, int sides, float width,
                       float depth, float rotationDegrees = 0);

}  // namespace game::art
