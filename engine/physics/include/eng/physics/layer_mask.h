// Physics layers 0..31: the built-in layer numbers, layer names and masks made from them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

/// The built-in layer numbers; the game names its own layers with LayerMask::SetLayerName.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;  ///< left out of the default ray mask
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kCount = 32;
}  // namespace layers

/// Layer names (process-wide, like project settings) and bit masks of layers.
class LayerMask {
 public:
  static constexpr uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr uint32_t kNothing = 0u;
  /// What queries use when no mask is given: every layer but "Ignore Raycast".
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << layers::kIgnoreRaycast);

  /// The bit of one layer; 0 for a number outside 0..31.
  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < layers::kCount ? 1u << layer : 0u; }
  /// Layer number of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  /// Name of a layer; empty for an unnamed layer or a number outside 0..31.
  static std::string LayerToName(int layer);
  /// Names (or renames) a layer; an empty name clears it. Out-of-range numbers are logged and ignored.
  static void SetLayerName(int layer, std::string name);
  /// Mask with the bits of the named layers; unknown names are logged and contribute nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
