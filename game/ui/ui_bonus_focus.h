// UIBonusFocus: the highlight on a minigame's bonus button while the bonus is still free.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class UIImage;
}

namespace game {

/// When enabled it hides itself if the current level type was already played (its bonuses now
/// cost a video); otherwise it follows its parent's image and hides itself once that image is no
/// longer active and enabled.
class UIBonusFocus : public eng::Behaviour {
 public:
  UIBonusFocus() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "UIBonusFocus"; }

  eng::Ref<eng::UIImage> parentImage;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
