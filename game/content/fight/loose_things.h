// The dormitory's loose things: stools, laundry baskets and the children's backpacks left on the floor,
// light bodies that a contestant walking into them kicks across the room.
#pragma once

#include "content/fight/fight_scenes.h"
#include "eng/core/math.h"

namespace eng {
class Object;
}

namespace game::fight {

enum class LooseThing { Stool, LaundryBasket, Backpack };

/// Every thing stands taller than a contestant's step (0.3 m), so walking into it bumps it rather than
/// stepping onto it. Kilograms: a kick (10 along the walk, 5 up) throws it a few metres, never higher
/// than the waist-high near wall.
inline constexpr float kStoolMass = 2.5f;
inline constexpr float kLaundryBasketMass = 1.4f;
inline constexpr float kBackpackMass = 1.2f;

/// One thing standing on the floor at `position` (its bottom), turned `yaw` degrees: a pale or bright
/// mesh that reads under the lamps, a box collider and a dynamic body, on the "Objects" layer.
eng::Object* BuildLooseThing(eng::Object* parent, LooseThing kind, const eng::Vec3& position, float yaw);

/// Stools and laundry baskets in the walkways, under the two lamps and down the middle, and a backpack
/// at the foot of every third bed; clear of where the contestants start.
void BuildLooseThings(eng::Object* room, const FightVariant& variant);

}  // namespace game::fight
