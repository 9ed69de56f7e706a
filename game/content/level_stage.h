// What every level scene stands on: its sky and light, a camera when the world has none, and the
// small builders the scene code shares (tinted renderers, static solids).
#pragma once

#include <string>

#include "eng/core/color.h"
#include "eng/core/math.h"

namespace eng {
class Light;
class MeshRenderer;
class Object;
class Scene;
class Transform;
}  // namespace eng

namespace game {

/// The sky and ambient light of a level; its own sun only when the game's main scene brings none.
/// @param shadowDistance how far shadows reach, world units
void BuildLevelLights(eng::Scene& scene, float shadowDistance = 70.0f);
/// A shadow-casting sun "Sun" of `scene`, for a level whose world has no directional light yet; null
/// when it has one (the game's main scene brings it).
eng::Light* SunUnlessOne(eng::Scene& scene);
/// A main camera with its controller and a listener, when the world has no main camera yet (tools and
/// tests that build a level alone).
void BuildCameraIfMissing(eng::Scene& scene);
/// Tints one renderer through its property block ("_BaseColor"); the shared material stays untouched.
void TintRenderer(eng::MeshRenderer* renderer, const eng::Color& color);
/// An empty child `name` of `parent` at `position` and `euler` (local): a pose for the camera to take.
eng::Transform* LocalPose(eng::Object* parent, const std::string& name, const eng::Vec3& position,
                          const eng::Vec3& euler);
/// A root object `name` of `scene` standing at `position` (world), turned by `euler` degrees.
eng::Object* PlacedObject(eng::Scene& scene, const std::string& name, const eng::Vec3& position,
                          const eng::Vec3& euler = eng::Vec3(0.0f));
/// A static box collider of `size` centred at `center` (world), on `layer`.
eng::Object* StaticSolid(eng::Object* parent, const std::string& name, const eng::Vec3& center,
                         const eng::Vec3& size, int layer);

}  // namespace game
