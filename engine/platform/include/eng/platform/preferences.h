// Preferences: the process's settings store, reachable from anywhere once the app installs it.
#pragma once

#include "eng/platform/key_value_store.h"

namespace eng {

class Preferences {
 public:
  /// Makes `store` the process's settings store (not owned; must outlive its use). Null uninstalls.
  static void Install(KeyValueStore* store);
  /// The installed store; before one is installed, a process-wide in-memory store (logged once), so
  /// callers always get a working store.
  static KeyValueStore& Store();
  static bool Installed();
};

}  // namespace eng
