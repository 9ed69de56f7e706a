// The installed service set.
#include "eng/platform/services.h"

namespace eng {
namespace {
ServiceSet& Installed() {
  static ServiceSet set;
  return set;
}
}  // namespace

void Services::Install(const ServiceSet& set) {
  Installed() = set;
}
const ServiceSet& Services::Current() {
  return Installed();
}

}  // namespace eng
