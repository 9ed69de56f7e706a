// Profile: the coins-and-keys facade; every change goes through it and notifies the top bar.
#pragma once

#include <functional>
#include <string_view>

namespace game {

class PlayerDataManager;

class Profile {
 public:
  explicit Profile(PlayerDataManager* data) : data_(data) {}
  int GetGold() const;
  int GetKey() const;
  /// Adds `amount` coins (may be negative) from the source named by `tag`; notifies Coin.
  void AddGold(int amount, std::string_view tag);
  /// Adds `amount` coins and makes the writes of `alsoStore` in the same store transaction: both are
  /// kept or neither is. Notifies Coin either way; false when nothing was stored.
  bool AddGoldWith(int amount, std::string_view tag, const std::function<void()>& alsoStore);
  /// Adds `amount` keys; notifies Key only for an amount of exactly 1 (bigger changes are shown by
  /// the popup that made them).
  void AddKey(int amount, std::string_view tag);

 private:
  PlayerDataManager* data_;
};

}  // namespace game
