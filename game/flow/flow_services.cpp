// The installed flow services.
#include "flow/flow_services.h"

namespace game {
namespace {

// Keeps one shared services pointer, null until Install sets it; Current substitutes a do-nothing
// object, so callers need no null check.
FlowServices*& Installed() {
  static FlowServices* services = nullptr;
  return services;
}

}  // namespace

FlowServices& FlowServices::Current() {
  static FlowServices none;
  return Installed() ? *Installed() : none;
}

void FlowServices::Install(FlowServices* services) {
  Installed() = services;
}

}  // namespace game
