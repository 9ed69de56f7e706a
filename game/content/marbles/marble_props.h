// The marble game's props: the thrown marble's template, the waiting and decorative marbles, the chalk
// circle and throwing line, and the seven colours with their HUD icons.
#pragma once

#include <memory>
#include <vector>

#include "eng/core/color.h"
#include "eng/ui/sprite.h"

namespace eng {
class Mesh;
class Object;
struct Template;
}  // namespace eng

namespace game {
class Marble;
}

namespace game::marbles {

/// A marble's radius, metres.
inline constexpr float kMarbleRadius = 0.08f;
/// Impulse per metre of swipe on the ground (the thrown marble's `force`).
inline constexpr float kThrowForce = 2.5f;

/// The marble colours by colour id (blue, green, pink, purple, red, white, yellow).
const std::vector<eng::Color>& MarbleColours();
/// A round glass-marble icon of each colour, and the gray one of a thrown marble.
const std::vector<eng::Sprite>& MarbleIcons();
const eng::Sprite& GrayMarbleIcon();

/// The look of a marble on `root` (a tinted glass ball) and the Marble on it; no body.
Marble* BuildMarbleLook(eng::Object& root);
/// Makes `root` a rolling marble: the look, a sphere collider and a dynamic body on "Objects".
/// @param force the throw's multiplier from swipe (world units) to impulse
Marble* BuildRollingMarble(eng::Object& root, float force);
/// The template thrown marbles are made from (registered on first use; lives for the process).
const eng::Template& ThrownMarbleTemplate();

/// A flat chalk ring of `radius` (its middle line) and `width`, lying just above y = 0.
std::shared_ptr<eng::Mesh> MakeChalkRingMesh(float radius, float width);
/// A flat chalk line across X of `length` and `width`, just above y = 0.
std::shared_ptr<eng::Mesh> MakeChalkLineMesh(float length, float width);

}  // namespace game::marbles
