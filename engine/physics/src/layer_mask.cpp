// LayerMask: the process-wide layer name table.
#include "eng/physics/layer_mask.h"

#include <array>

#include "eng/core/log.h"

namespace eng {
namespace {

// The table is built on the first call, so it is ready however early a caller runs. Slots without
// a built-in name hold empty strings.
std::array<std::string, layers::kCount>& Names() {
  static std::array<std::string, layers::kCount> names = [] {
    std::array<std::string, layers::kCount> n;
    n[layers::kDefault] = "Default";
    n[layers::kTransparentFX] = "TransparentFX";
    n[layers::kIgnoreRaycast] = "Ignore Raycast";
    n[layers::kWater] = "Water";
    n[layers::kUI] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

// The scan runs upwards, so if two layers share a name the lower index wins.
int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < layers::kCount; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= layers::kCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= layers::kCount) {
    Log::Error("LayerMask::SetLayerName: layer out of range ({})", layer);
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

// An unknown name is logged and skipped while the rest still count. Names on layers 1 and 3 give 2
// | 8 = 10, and repeating a name changes nothing.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Error("LayerMask::GetMask: no layer named \"{}\"", n);
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}

}  // namespace eng
