// SdkManager: the registry of the game's SDK-facing services, found by service type.
#pragma once

namespace game {

class IAdsManager;

/// Kinds of service the registry knows.
enum class ServiceType : int {
  SDK_MANAGER = 0,
  ADVERTISEMENT = 1,
  BUBBLE_ADVERTISEMENT = 2,
  MORE_GAME = 3,
  AUTHENTICATION = 4,
  LEADERBOARD = 5,
  PAYMENT = 6,
  REMOTE_DATA = 7,
  PLAYER_DATA = 8,
  TRACKING = 9,
  LOCATION = 10,
};

/// Base of every service the registry can hold.
class ISdkService {
 public:
  virtual ~ISdkService() = default;
};

/// Process-wide; holds services it does not own. Main thread only.
class SdkManager {
 public:
  static SdkManager* Instance();

  /// Stores a non-null service: ADVERTISEMENT (an `IAdsManager`), BUBBLE_ADVERTISEMENT or MORE_GAME;
  /// other types, and an advertisement service that is not an `IAdsManager`, are ignored.
  void RegisterService(ServiceType type, ISdkService* service);
  /// Clears the slot of `type` if it holds `service`.
  void UnregisterService(ServiceType type, ISdkService* service);

  IAdsManager* AdsManager() const { return adsManager_; }
  ISdkService* MoreGamesManager() const { return moreGamesManager_; }
  ISdkService* BubbleAdManager() const { return bubbleAdManager_; }

 private:
  IAdsManager* adsManager_ = nullptr;
  ISdkService* moreGamesManager_ = nullptr;
  ISdkService* bubbleAdManager_ = nullptr;
};

}  // namespace game
