// Red-light props made by code: the doll's bullet, the knife, and the light sprites of the indicator
// and the banners.
#pragma once

#include "eng/core/templates.h"
#include "eng/ui/sprite.h"

namespace game::redlight {

/// Templates with stable addresses for the pool ("RedLight/Bullet" and "RedLight/Knife" in the
/// registry too, see RegisterPropTemplates).
/// A yellow tracer with a Bullet, a gravity-free Rigidbody and a small sphere collider, tagged "Bullet",
/// on layer 1, with a muzzle flash.
const eng::Template& BulletTemplate();
/// A knife held in the hand: kinematic Rigidbody and a box collider on layer 3.
const eng::Template& KnifeTemplate();
/// Puts the templates above into the registry under their paths.
void RegisterPropTemplates();

/// The indicator's lamps, white-on-colour so they read without colour too: a round green "go" lamp
/// with a running arrow, and an octagonal red "stop" lamp with a raised hand.
const eng::Sprite& GoLampSprite();
const eng::Sprite& StopLampSprite();

}  // namespace game::redlight
