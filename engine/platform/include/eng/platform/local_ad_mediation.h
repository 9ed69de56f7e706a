// The ad-mediation stand-in: simulated fill, load delays and failures, adverts shown by a presenter.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/random.h"
#include "eng/platform/ad_mediation.h"
#include "eng/platform/ad_presenter.h"
#include "eng/platform/main_thread.h"

namespace eng {

/// How the simulated advert network behaves.
struct LocalAdSettings {
  double fillRate = 0.9;       ///< chance that a load fills, 0..1
  bool noFill = false;         ///< every load fails with "No fill"
  int forcedLoadFailures = 0;  ///< the next this-many loads fail whatever the fill rate
  float initSeconds = 0.5f;    ///< unscaled seconds from Initialize to ready
  float loadSeconds = 1.0f;    ///< unscaled seconds from a load to loaded or failed
  float interstitialSeconds = 5;
  float rewardedSeconds = 15;
  float rewardedInterstitialSeconds = 10;
  float appOpenSeconds = 5;
  float adViewRefreshSeconds = 30;  ///< banners and MRecs reload this often
  std::string countryCode = "US";
  std::uint64_t seed = 1;  ///< fill draws and revenues (deterministic runs)
};

/// Error codes of the stand-in's load failures.
enum class LocalAdErrorCode : int {
  NoFill = 204,
  NotInitialized = -1,
  NoNetwork = -1009,
  NoAdUnit = -5603,
  NotReady = -23
};

/// Behaves like a mediation SDK from the caller's side: a load reports loaded or failed after
/// `loadSeconds` of unscaled time (failing without network, before initialisation, for an empty unit id,
/// for forced failures and by the fill rate); a shown advert goes through the presenter: displayed and
/// revenue paid when it appears, reward received only when watched to the end, hidden when it goes.
/// Banner and MRec views load by themselves, refresh every `adViewRefreshSeconds`, and pay revenue for
/// each creative that is visible. Revenues are drawn from plausible per-impression ranges in US dollars.
/// Main thread only.
class LocalAdMediation final : public AdMediation {
 public:
  /// One load the stand-in was asked for (kept for the debug overlay and tests; last 256).
  struct LoadRecord {
    AdUnitKind kind;
    std::string adUnitId;
    double unscaledTime;
  };

  /// @param presenter shows the adverts; not owned, may be null (shows then fail to display)
  LocalAdMediation(LocalAdSettings settings, AdPresenter* presenter);

  void Initialize(std::string_view sdkKey, std::string_view userId,
                  std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void SetCallbacks(AdUnitKind kind, AdCallbacks callbacks) override;
  void Load(AdUnitKind kind, std::string_view adUnitId) override;
  bool IsReady(AdUnitKind kind, std::string_view adUnitId) const override;
  void Show(AdUnitKind kind, std::string_view adUnitId, std::string_view placement) override;
  void CreateAdView(AdUnitKind kind, std::string_view adUnitId, AdViewPosition position,
                    Color background) override;
  void ShowAdView(AdUnitKind kind, std::string_view adUnitId) override;
  void HideAdView(AdUnitKind kind, std::string_view adUnitId) override;
  std::string CountryCode() const override;

  /// Live settings (fill rate, forced failures, ...); changes apply to the next load.
  LocalAdSettings& Settings() { return settings_; }
  void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
  const std::vector<LoadRecord>& LoadHistory() const { return loads_; }
  /// The user id handed to Initialize.
  const std::string& UserId() const { return userId_; }
  bool IsAdViewVisible(AdUnitKind kind, std::string_view adUnitId) const;

  /// Decides one load with `settings`: the error, or nothing when it fills. Shared with the app-open
  /// stand-in.
  static std::optional<AdError> DrawLoadOutcome(LocalAdSettings& settings, Random& random, bool initialized,
                                                std::string_view adUnitId);
  /// A revenue for one impression of `kind`, US dollars.
  static double DrawRevenue(AdUnitKind kind, Random& random);
  /// A simulated network name.
  static std::string DrawNetwork(Random& random);

 private:
  using Key = std::pair<AdUnitKind, std::string>;
  struct Unit {
    bool loading = false;
    bool ready = false;
    std::string network;
  };
  struct View {
    bool visible = false;
    bool loaded = false;
    bool paid = false;  // revenue paid for the current creative
    std::string network;
  };
  void FinishLoad(Key key);
  void RefreshView(Key key);
  void PayView(const Key& key, View& view);
  float DurationOf(AdUnitKind kind) const;
  // Calls one callback of `kind` through a copy, so a callback may replace the callbacks it belongs to.
  template <typename Member, typename... Args>
  void Fire(AdUnitKind kind, Member AdCallbacks::*member, const Args&... args) const {
    auto it = callbacks_.find(kind);
    if (it == callbacks_.end()) return;
    auto fn = it->second.*member;
    if (fn) fn(args...);
  }

  LocalAdSettings settings_;
  AdPresenter* presenter_ = nullptr;
  Random random_;
  bool initialized_ = false;
  std::string userId_;
  std::map<AdUnitKind, AdCallbacks> callbacks_;
  std::map<Key, Unit> units_;
  std::map<Key, View> views_;
  std::vector<LoadRecord> loads_;
  MainThreadToken token_;
};

}  // namespace eng
