// UiTop: the always-visible top bar — the coin counter that counts up to each new total, and the key
// bar that drops in when a key is collected.
#pragma once

#include <string>
#include <vector>

#include "data/type_equipment.h"
#include "eng/core/component.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"
#include "eng/tween/tween.h"

namespace eng {
class Button;
class RectTransform;
class Text;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

class DataTexture;
class PlayerDataManager;

/// Anchored Y of the key bar while it shows, and at rest (above the top edge).
inline constexpr float kKeyBarShownY = -50.0f;
inline constexpr float kKeyBarHiddenY = 135.0f;
/// Seconds of one count-up of the coin counter.
inline constexpr float kCoinCountSeconds = 0.3f;

class UiTop : public eng::Behaviour {
 public:
  UiTop() { SetCallbacks(0); }
  std::string TypeName() const override { return "UiTop"; }

  eng::Ref<eng::Text> txtGold;
  eng::Ref<eng::Button> btnSetting;
  /// The coin icon, punched on every coin change.
  eng::Ref<eng::Transform> transCoin;
  std::vector<eng::Ref<eng::UIImage>> listImgKeys;
  eng::Ref<eng::RectTransform> objKey;
  /// Icons (null: the default catalogue).
  const DataTexture* dataTexture = nullptr;

  /// The number the counter shows right now.
  int TmpCoin() const { return tmpCoin; }

  /// Coin: writes the current gold as plain text.
  void UpdateUiGold(TypeItem type);
  /// Key: the key bar with its drop-in; Coin: counts up to the current gold and punches the icon.
  void UpdateUIHaveAnim(TypeItem type);
  /// Lays out the key slots; with `isAni` the bar slides to y -50 in 1 s and back to 135 in 1 s
  /// after 1 s.
  void UpdateLayoutKey(bool isAni);
  /// Counts from the number shown to `coin` over 0.3 s with one kept tween, re-aimed on each call.
  void SetTextCoin(int coin);
  /// Scales `t` to 1.4 in 0.1 s, then back to 1 in 0.05 s.
  void PlayAnimationScale(eng::Transform* t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void WriteCoin(int coin);
  int CurrentGold() const;

  eng::Tween tweenCoin;
  int tmpCoin = 0;
  eng::Ref<PlayerDataManager> data_;
  eng::ListenerId listener_ = 0;
};

}  // namespace game
