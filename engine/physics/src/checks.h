// Argument checks shared by the physics components' setters: a fixed log text and a refusal.
#pragma once

#include "eng/core/math.h"

namespace eng::detail {

/// True when `value` >= `min` (and not NaN); otherwise logs "{function}: {name} must be >= {min} ({value})".
bool AtLeast(float value, float min, const char* function, const char* name);
/// True when every component is finite; otherwise logs "{function}: {name} is not finite".
bool Finite(const Vec3& value, const char* function, const char* name);
bool Finite(const Quat& value, const char* function, const char* name);
/// True when `value` > 0 and finite; otherwise logs "{function}: {name} must be > 0 ({value})".
bool Positive(float value, const char* function, const char* name);

}  // namespace eng::detail
