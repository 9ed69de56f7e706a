// The SDK service registry.
#include "services/sdk_manager.h"

#include "services/i_ads_manager.h"

namespace game {

// Keeps one unowned pointer for each of three service kinds in a single process-wide registry.
// Registering overwrites the slot's previous holder, while unregistering clears a slot only if the
// given service still holds it, so an older service that leaves after its replacement has
// registered does not remove the new one.
SdkManager* SdkManager::Instance() {
  static SdkManager instance;
  return &instance;
}

void SdkManager::RegisterService(ServiceType type, ISdkService* service) {
  if (service == nullptr) return;
  switch (type) {
    case ServiceType::ADVERTISEMENT:
      // The slot holds the derived interface, so a service that fails the cast leaves the earlier
      // one registered.
      if (auto* ads = dynamic_cast<IAdsManager*>(service)) adsManager_ = ads;
      break;
    case ServiceType::BUBBLE_ADVERTISEMENT:
      bubbleAdManager_ = service;
      break;
    case ServiceType::MORE_GAME:
      moreGamesManager_ = service;
      break;
    default:
      break;
  }
}

void SdkManager::UnregisterService(ServiceType type, ISdkService* service) {
  switch (type) {
    case ServiceType::ADVERTISEMENT:
      if (adsManager_ != nullptr && adsManager_ == dynamic_cast<IAdsManager*>(service)) adsManager_ = nullptr;
      break;
    case ServiceType::BUBBLE_ADVERTISEMENT:
      if (bubbleAdManager_ == service) bubbleAdManager_ = nullptr;
      break;
    case ServiceType::MORE_GAME:
      if (moreGamesManager_ == service) moreGamesManager_ = nullptr;
      break;
    default:
      break;
  }
}

}  // namespace game
