// DataColor: the marble game's colours — one marble colour and one HUD icon per TypeColorMarble.
#pragma once

#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/component.h"
#include "eng/ui/sprite.h"

namespace game {

enum class TypeColorMarble { Blue = 0, Green = 1, Pink = 2, Purple = 3, Red = 4, White = 5, Yellow = 6 };
inline constexpr int kTypeColorMarbleCount = 7;

/// Both lists are indexed by colour id (a TypeColorMarble value); seven entries each are expected.
class DataColor : public eng::Behaviour {
 public:
  DataColor() { SetCallbacks(0); }
  std::string TypeName() const override { return "DataColor"; }

  std::vector<eng::Color> ListColorMarble;
  std::vector<eng::Sprite> ListIconMarbles;
};

}  // namespace game
