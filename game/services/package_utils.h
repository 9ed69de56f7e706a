// PackageUtils: whether an app is installed on the device (the stand-in services' list of installed
// packages on a desktop).
#pragma once

#include <string_view>

namespace game {

class PackageUtils {
 public:
  /// True when the device can launch `package`; false when not, or without the services.
  static bool CheckInstalled(std::string_view package);
};

}  // namespace game
