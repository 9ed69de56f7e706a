// UIUpgrade: the upgrade panel — speed and money raised with coins, or for a video.
#pragma once

#include <string>
#include <vector>

#include "eng/core/handle.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
}

namespace game {

class UIUpgradeItem;

class UIUpgrade : public UICanvas {
 public:
  std::string TypeName() const override { return "UIUpgrade"; }

  std::vector<eng::Ref<UIUpgradeItem>> items;
  eng::Ref<eng::Button> btnClose;

  /// Every item re-reads the gold and its price.
  void InitAll();
  void Show(bool isShown, bool isHideMain) override;
  void OnBackPressed() override;

 protected:
  void Awake() override;
};

}  // namespace game
