// The game's physics layer names.
#include "data/game_layers.h"

#include "eng/physics/layer_mask.h"

namespace game::layers {

void Register() {
  eng::LayerMask::SetLayerName(kContestant, "Contestant");
  eng::LayerMask::SetLayerName(kObstacle, "Obstacle");
  eng::LayerMask::SetLayerName(kObjects, "Objects");
}

}  // namespace game::layers
