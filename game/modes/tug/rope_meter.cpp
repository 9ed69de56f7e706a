// RopeMeter: the knot follows the rope.
#include "modes/tug/rope_meter.h"

#include <algorithm>

#include "eng/ui/rect_transform.h"
#include "modes/tug/level_mode_tug_manager.h"

namespace game {

float RopeMeter::KnotX(float ropeZ) const {
  // A zero reach would divide by zero, so the knot stays centred.
  if (reach <= 0.0f) return 0.0f;
  // With the defaults, z = 3 gives 150, and the closing pull to 30 stays pinned at 300.
  return std::clamp(ropeZ / reach, -1.0f, 1.0f) * halfTrack;
}

void RopeMeter::Update() {
  const LevelModeTugManager* level = LevelModeTugManager::Instance();
  eng::RectTransform* k = knot.Get();
  if (!level || !k) return;
  k->SetAnchoredPositionX(KnotX(level->RopeZ()));
}

}  // namespace game
