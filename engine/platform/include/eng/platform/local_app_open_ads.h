// The app-open advert stand-in: loads fill or fail like the mediation stand-in; shows through a presenter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/platform/ad_presenter.h"
#include "eng/platform/app_open_ads.h"
#include "eng/platform/local_ad_mediation.h"

namespace eng {

/// Loads answer after `loadSeconds` (fill rate, forced failures, no network and no fill as in
/// `LocalAdSettings`); a loaded advert shows once through the presenter for `appOpenSeconds`:
/// presented, impression and paid when it appears, dismissed when it goes. Adverts handed out stay
/// safe to call after the stand-in is gone (they then fail to present). Main thread only.
class LocalAppOpenAds final : public AppOpenAds {
 public:
  /// @param presenter not owned, may be null (shows then fail to present)
  LocalAppOpenAds(LocalAdSettings settings, AdPresenter* presenter);
  ~LocalAppOpenAds() override;

  void Initialize(std::string_view applicationId, std::function<void()> onReady) override;
  void Load(std::string_view adUnitId,
            std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError& error)> done) override;

  bool IsInitialized() const;
  LocalAdSettings& Settings();
  void SetPresenter(AdPresenter* presenter);
  /// Unit ids of every load asked for, in order.
  const std::vector<std::string>& LoadHistory() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace eng
