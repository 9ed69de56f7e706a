// The red-light offers made by code: the three power-up cards shown before play, the doll blow-up on
// its button, the doll's rag doll that the blow-up throws, and the player's shield bubble.
#pragma once

#include <vector>

#include "eng/core/object.h"

namespace game {
class RLGLDollExplosion;
class RLGLPlayer;
class RLGLPowerUp;
class RagdollController;
}  // namespace game

namespace game::redlight {

/// Three cards — shield, knife, speed — in a row across the top of `powerUpPanel` (the panel holds
/// them through a "Row" child, so the panel is each card's grandparent). Each card: a button whose
/// first child is the price strip [video icon, label], then the power-up's picture and name.
std::vector<RLGLPowerUp*> BuildPowerUpOffers(eng::Object& powerUpPanel);

/// Makes `button` (the doll-explosion offer: video icon first, highlight circle among its children)
/// the blow-up offer for `doll`: the highlight becomes its second child, a jingle source is added,
/// the mine ring is set and the landing thud rides on the doll.
RLGLDollExplosion* AddDollExplosionOffer(eng::Object& button, eng::Object& doll);

/// Gives a doll built by the doll art (children "Body" and "Head") the rag doll the blow-up throws: a
/// first child "Rig" with the controller and a kinematic hip body round the doll; the head is moved
/// onto the body so it flies with it. Null (logged) when the doll has no "Body".
RagdollController* AddDollRagdoll(eng::Object& doll);

/// A see-through bubble round the player, tagged "Shield" and hidden until the shield power-up shows
/// it; set as the player's shield.
eng::Object* AddPlayerShield(RLGLPlayer& player);

}  // namespace game::redlight
