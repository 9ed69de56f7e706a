// UIUpgradeItem: one stat of the upgrade panel — its level, the next level's price, and the coin or
// video button that raises it.
#pragma once

#include <string>

#include "data/stats.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Button;
class ParticleSystem;
class Text;
class Transform;
}  // namespace eng

namespace game {

class UIUpgrade;

class UIUpgradeItem : public eng::Behaviour {
 public:
  UIUpgradeItem() { SetCallbacks(0); }
  std::string TypeName() const override { return "UIUpgradeItem"; }

  Stats::Type statsType = Stats::Type::Speed;
  /// Played on every upgrade (a pop of the item's icon).
  eng::Ref<eng::Transform> upgradeFX;
  eng::Ref<eng::Button> btnWatchVideo;
  eng::Ref<eng::Button> btnAction;
  eng::Ref<eng::Text> txtPrice;
  eng::Ref<eng::Text> txtLevel;
  eng::Ref<UIUpgrade> UIUpgrade_;

  int coinInitial = 50;
  int coinIncrease = 50;
  int videoLevel = 5;
  int currentPrice = 0;
  bool isInit = false;

  /// "Lvl {0}" with the next level, its price (`coinInitial` + level x `coinIncrease`); the coin
  /// button when the gold covers it, else the video button.
  void Init();
  /// Pays the price and upgrades; nothing when the gold does not cover it.
  void UpgradeByGold();
  bool CanBuy() const;
  /// A rewarded video that upgrades when it completes while the item is still shown.
  void WatchVideo();
  void Upgrade();

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace game
