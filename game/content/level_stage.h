// What every level scene stands on: its sky and light, a camera when the world has none, and the
// small builders the scene code shares (tinted renderers, static solids).
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/math.h"

namespace eng {
class MeshRenderer;
class Object;
class Scene;
}  // namespace eng

namespace game {

/// The sky and ambient light of a level; its own sun only when the game's main scene brings none.
/// @param shadowDistance how far shadows reach, world units
void BuildLevelLights(eng::Scene& scene, float shadowDistance = 70.0f);
/// A main camera with its controller and a listener, when the world has no main camera yet (tools and
/// tests that build a level alone).
void BuildCameraIfMissing(eng::Scene& scene);
/// Tints one renderer through its property block ("_BaseColor"); the shared material stays untouched.
void TintRenderer(eng::MeshRenderer* renderer, const eng::Color& color);
/// A static box collider of `size` centred at `center` (world), on `layer`.
eng::Object* StaticSolid(eng::Object* parent, const std::string& name, const eng::Vec3& center,
                         const eng::Vec3& size, int layer);

}  // namespace game
