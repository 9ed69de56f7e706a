// Argument checks shared by the physics components' setters.
#include "checks.h"

#include <cmath>

#include "eng/core/log.h"

namespace eng::detail {

bool AtLeast(float value, float min, const char* function, const char* name) {
  if (value >= min) return true;
  Log::Error("{}: {} must be >= {} ({})", function, name, min, value);
  return false;
}

bool Positive(float value, const char* function, const char* name) {
  if (value > 0.0f && std::isfinite(value)) return true;
  Log::Error("{}: {} must be > 0 ({})", function, name, value);
  return false;
}

}  // namespace eng::detail
