// SoldierSkin: how the masked guards change "skin" — their coveralls take one of a few shades of the
// guards' pink, so every guard on duty at once matches.
#pragma once

#include <string>
#include <vector>

#include "characters/skin_changer.h"
#include "eng/core/color.h"

namespace game {

/// A SkinChanger for guards: skin ids pick a coverall colour ("_BaseColor" on every renderer of
/// `renderers`) instead of a tracksuit texture. Ids wrap round the palette.
class SoldierSkin : public SkinChanger {
 public:
  SoldierSkin();
  std::string TypeName() const override { return "SoldierSkin"; }

  /// The coverall colours, skin id = index (never empty).
  std::vector<eng::Color> coveralls;

  void ChangeSkin(int id) override;
};

/// How many skins `skin` can wear: a guard's palette, else its catalogue's skins; at least 1.
int SkinCountOf(const SkinChanger* skin);

}  // namespace game
