// LobbyVisitor: what the autoplay bot does in the lobby between levels, as a player would — take the
// gift, spin the free wheel, open the chests, now and then buy the cheapest item or upgrade it can
// afford — all through taps on the screens' buttons.
#pragma once

#include <string>

namespace game {
class PopupChestKey;
class UiController;
}  // namespace game

namespace game::autoplay {

class AutoplayInput;

/// What the bot got done in the lobby over a run.
struct LobbyCounts {
  int gifts = 0;      ///< free gifts taken
  int spins = 0;      ///< free wheel spins
  int chests = 0;     ///< chests opened
  int purchases = 0;  ///< shop items bought with coins
  int upgrades = 0;   ///< stat upgrades bought with coins
};

/// One lobby stay at a time: `Begin` when the lobby comes up, then `Step` every frame until it says
/// the visit is over. Every errand has its own deadline (real time, so adverts that pause the game
/// do not stretch it) and the whole visit has one, so a visit always ends.
class LobbyVisitor {
 public:
  /// Seconds one errand may take, what a rewarded video adds to it, and a whole visit.
  static constexpr double kErrandLimit = 9.0;
  static constexpr double kVideoLimit = 12.0;
  static constexpr double kVisitLimit = 60.0;

  /// A new lobby stay; shop and upgrade errands take turns from one stay to the next.
  void Begin();
  /// Does the next bit of the visit; true once it is over and PLAY may be tapped.
  bool Step(AutoplayInput& input);
  const LobbyCounts& Counts() const { return counts_; }
  /// The chest popup met outside a visit (a lobby visit or a run without them): taps closed chests
  /// while keys are held (no videos), then leaves it, so no key is given up. True while it is busy.
  bool SpendChestKeys(PopupChestKey& popup, AutoplayInput& input);

 private:
  enum class Errand { Chest, Gift, Wheel, Shop, Upgrade, Done };
  void Next();
  double SinceErrand() const;
  bool StepChest(UiController& ui, AutoplayInput& input);
  /// Adds the chests newly seen open to the count.
  void CountOpenedChests(const PopupChestKey& popup);
  /// Taps a closed chest when a key is held; false when there is none to tap or no key.
  static bool TapAClosedChest(const PopupChestKey& popup, AutoplayInput& input);
  bool StepGift(UiController& ui, AutoplayInput& input);
  bool StepWheel(UiController& ui, AutoplayInput& input);
  bool StepShop(UiController& ui, AutoplayInput& input);
  bool StepUpgrade(UiController& ui, AutoplayInput& input);

  LobbyCounts counts_;
  Errand errand_ = Errand::Done;
  int stage_ = 0;
  int visits_ = 0;
  int videos_ = 0;
  int best_ = -1;
  int bestTab_ = -1;
  int bestPrice_ = 0;
  int chestsSeenOpen_ = 0;
  bool chestPopupSeen_ = false;
  double errandStart_ = 0;
  double visitStart_ = 0;
};

}  // namespace game::autoplay
