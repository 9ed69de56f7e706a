// Argument checks shared by the physics components' setters.
#include "checks.h"

#include <cmath>

#include "eng/core/log.h"

namespace eng::detail {

// A check is silent when the value passes; otherwise it logs the function and argument name and
// returns false, so a caller can return before it changes anything.
bool AtLeast(float value, float min, const char* function, const char* name) {
  // NaN compares false and so ends up refused, while positive infinity passes.
  if (value >= min) return true;
  Log::Error("{}: {} must be >= {} ({})", function, name, min, value);
  return false;
}

bool Finite(const Vec3& value, const char* function, const char* name) {
  if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return true;
  Log::Error("{}: {} is not finite", function, name);
  return false;
}

bool Finite(const Quat& value, const char* function, const char* name) {
  if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w)) {
    return true;
  }
  Log::Error("{}: {} is not finite", function, name);
  return false;
}

bool Positive(float value, const char* function, const char* name) {
  // Infinity passes the comparison, so isfinite is needed to refuse it.
  if (value > 0.0f && std::isfinite(value)) return true;
  Log::Error("{}: {} must be > 0 ({})", function, name, value);
  return false;
}

}  // namespace eng::detail
