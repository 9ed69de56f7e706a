// Installed packages as the device reports them.
#include "services/package_utils.h"

#include <algorithm>

#include "eng/platform/local_services.h"

namespace game {

// Searches the installed-package list in the local services' settings for an exact, case-sensitive
// match; an empty name or absent services gives false before the list is read.
bool PackageUtils::CheckInstalled(std::string_view package) {
  const eng::LocalServices* services = eng::LocalServices::Installed();
  if (!services || package.empty()) return false;
  const auto& installed = services->Settings().installedPackages;
  return std::find(installed.begin(), installed.end(), package) != installed.end();
}

}  // namespace game
