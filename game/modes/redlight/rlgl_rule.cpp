// RLGLRule: the random red-light length.
#include "modes/redlight/rlgl_rule.h"

#include <algorithm>

#include "eng/core/random.h"

namespace game {

float RLGLRule::RedTime() const {
  return std::max(0.0f, redTime.Evaluate(eng::Random::Global().Value()));
}

}  // namespace game
