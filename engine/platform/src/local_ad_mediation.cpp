// The ad-mediation stand-in: loads, shows through the presenter, banner and MRec refreshes.
#include "eng/platform/local_ad_mediation.h"

#include <algorithm>

#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/platform/reachability.h"

namespace eng {
namespace {

// Simulates an ad network in-process, so that callers get load, display, reward and revenue
// callbacks with no real advert behind them. Full-screen units go through a load, a ready flag and
// one show through the presenter, while banner and MRec views reload themselves on a timer and pay
// when visible. Timed and posted steps run through token_, and every draw comes from one seeded
// generator, so the order of calls affects the results. Load outcomes are judged when the delay
// ends, not when the load is asked for.
constexpr std::size_t kMaxLoadRecords = 256;

bool IsFullScreen(AdUnitKind kind) {
  return kind == AdUnitKind::Interstitial || kind == AdUnitKind::Rewarded ||
         kind == AdUnitKind::RewardedInterstitial;
}

bool IsAdView(AdUnitKind kind) {
  return kind == AdUnitKind::Banner || kind == AdUnitKind::MRec;
}

}  // namespace

LocalAdMediation::LocalAdMediation(LocalAdSettings settings, AdPresenter* presenter)
    : settings_(std::move(settings)), presenter_(presenter), random_(settings_.seed) {}

std::optional<AdError> LocalAdMediation::DrawLoadOutcome(LocalAdSettings& settings, Random& random,
                                                         bool initialized, std::string_view adUnitId) {
  auto error = [](LocalAdErrorCode code, const char* message) {
    return AdError{static_cast<int>(code), message};
  };
  if (adUnitId.empty()) return error(LocalAdErrorCode::NoAdUnit, "No ad unit id");
  if (!initialized) return error(LocalAdErrorCode::NotInitialized, "SDK not initialized");
  if (!Reachability::IsInternetReachable()) return error(LocalAdErrorCode::NoNetwork, "No network");
  if (settings.forcedLoadFailures > 0) {
    --settings.forcedLoadFailures;
    return error(LocalAdErrorCode::NoFill, "No fill");
  }
  // Drawn even when noFill or a full fill rate already settles the result, so changing those
  // settings does not shift the random sequence for later draws. With fillRate 0.7, a draw of 0.65
  // fills and 0.7 does not.
  const double draw = random.Value();
  const bool fills =
      !settings.noFill && (settings.fillRate >= 1.0 || (settings.fillRate > 0.0 && draw < settings.fillRate));
  if (!fills) return error(LocalAdErrorCode::NoFill, "No fill");
  return std::nullopt;
}

// One impression's revenue: the interstitial range of 0.004 to 0.015 corresponds to an eCPM of 4
// to 15 dollars.
double LocalAdMediation::DrawRevenue(AdUnitKind kind, Random& random) {
  // Per-impression ranges in dollars (an eCPM divided by a thousand).
  std::pair<float, float> range{0.004f, 0.015f};
  switch (kind) {
    case AdUnitKind::Interstitial:
      range = {0.004f, 0.015f};
      break;
    case AdUnitKind::Rewarded:
      range = {0.008f, 0.03f};
      break;
    case AdUnitKind::RewardedInterstitial:
      range = {0.006f, 0.02f};
      break;
    case AdUnitKind::Banner:
      range = {0.0002f, 0.0012f};
      break;
    case AdUnitKind::MRec:
      range = {0.0005f, 0.002f};
      break;
    case AdUnitKind::AppOpen:
      range = {0.003f, 0.012f};
      break;
  }
  return random.Range(range.first, range.second);
}

std::string LocalAdMediation::DrawNetwork(Random& random) {
  static const char* const kNetworks[] = {"LocalExchange", "LocalBidding", "LocalDirect"};
  // The index must stay within 0 to 2, so the bound has to change together with the table.
  return kNetworks[random.Range(0, 3)];
}

void LocalAdMediation::Initialize(std::string_view sdkKey, std::string_view userId,
                                  std::function<void()> onInitialized) {
  (void)sdkKey;  // the stand-in accepts any key; an empty one only means the build is unconfigured
  userId_ = std::string(userId);
  token_.PostDelayed(settings_.initSeconds, [this, onInitialized = std::move(onInitialized)] {
    // Set before the callback runs, so that code reacting to it already sees CountryCode filled
    // in. A load requested earlier can still fill if its delay ends after this point.
    initialized_ = true;
    if (onInitialized) onInitialized();
  });
}

void LocalAdMediation::SetCallbacks(AdUnitKind kind, AdCallbacks callbacks) {
  callbacks_[kind] = std::move(callbacks);
}

float LocalAdMediation::DurationOf(AdUnitKind kind) const {
  switch (kind) {
    case AdUnitKind::Rewarded:
      return settings_.rewardedSeconds;
    case AdUnitKind::RewardedInterstitial:
      return settings_.rewardedInterstitialSeconds;
    case AdUnitKind::AppOpen:
      return settings_.appOpenSeconds;
    default:
      return settings_.interstitialSeconds;
  }
}

void LocalAdMediation::Load(AdUnitKind kind, std::string_view adUnitId) {
  if (!IsFullScreen(kind)) {
    Log::Warning("LocalAdMediation::Load: {} units load through their view", AdUnitKindName(kind));
    return;
  }
  Key key{kind, std::string(adUnitId)};
  Unit& unit = units_[key];
  // A repeated request for a unit that is loading or ready is dropped silently: no second timer,
  // no record and no callback.
  if (unit.loading || unit.ready) return;
  unit.loading = true;
  // Drops the oldest record, so the history holds the latest 256 loads at most.
  if (loads_.size() >= kMaxLoadRecords) loads_.erase(loads_.begin());
  loads_.push_back({kind, key.second, Time::UnscaledTime()});
  // The key is moved into the timer here, so the record above must copy the unit id first.
  token_.PostDelayed(settings_.loadSeconds, [this, key = std::move(key)] { FinishLoad(key); });
}

void LocalAdMediation::FinishLoad(Key key) {
  Unit& unit = units_[key];
  // Cleared before any callback fires, so a failure handler can call Load again at once as a retry
  // without being taken for a duplicate.
  unit.loading = false;
  const auto error = DrawLoadOutcome(settings_, random_, initialized_, key.second);
  if (error) {
    Fire(key.first, &AdCallbacks::onLoadFailed, key.second, *error);
    return;
  }
  unit.ready = true;
  unit.network = DrawNetwork(random_);
  // Revenue is reported as 0 here because it is drawn only when the ad is displayed.
  Fire(key.first, &AdCallbacks::onLoaded, AdInfo{key.second, key.first, unit.network, {}, 0});
}

bool LocalAdMediation::IsReady(AdUnitKind kind, std::string_view adUnitId) const {
  auto it = units_.find(Key{kind, std::string(adUnitId)});
  return it != units_.end() && it->second.ready;
}

void LocalAdMediation::Show(AdUnitKind kind, std::string_view adUnitId, std::string_view placement) {
  const Key key{kind, std::string(adUnitId)};
  AdInfo info{key.second, kind, {}, std::string(placement), 0};
  auto it = units_.find(key);
  // The iterator is read only after the kind and lookup checks pass. Banner, MRec and app-open
  // kinds count as not ready here.
  const bool ready = IsFullScreen(kind) && it != units_.end() && it->second.ready;
  if (!ready || presenter_ == nullptr || presenter_->IsPresenting()) {
    // All three refusals share the NotReady code, and only the message tells them apart, with
    // readiness taking precedence over the presenter's state.
    const AdError error{
        static_cast<int>(LocalAdErrorCode::NotReady),
        !ready ? "Ad not ready" : (presenter_ == nullptr ? "No presenter" : "Another ad is showing")};
    token_.Post([this, kind, info, error] { Fire(kind, &AdCallbacks::onDisplayFailed, info, error); });
    return;
  }
  // One load allows one show, so the unit must be loaded again afterwards. The network name is
  // copied into info because the next load overwrites it.
  it->second.ready = false;
  info.networkName = it->second.network;
  AdPresentation presentation{kind, info.placement, DurationOf(kind)};
  const bool started =
      presenter_->Present(presentation, token_.Wrap([this, info](const AdPresentationResult& result) {
        // Hidden comes last, so a handler that resumes the game on close has already received any
        // click and reward. The reward needs both a completed presentation and a rewarded kind.
        if (result.clicked) Fire(info.kind, &AdCallbacks::onClicked, info);
        if (result.completed && IsRewardedKind(info.kind))
          Fire(info.kind, &AdCallbacks::onRewardReceived, info);
        Fire(info.kind, &AdCallbacks::onHidden, info);
      }));
  if (!started) return;
  // A separate copy carries the revenue, so the displayed, clicked, reward and hidden callbacks
  // keep reporting 0.
  AdInfo paid = info;
  paid.revenue = DrawRevenue(kind, random_);
  token_.Post([this, info, paid] {
    Fire(info.kind, &AdCallbacks::onDisplayed, info);
    Fire(info.kind, &AdCallbacks::onRevenuePaid, paid);
  });
}

void LocalAdMediation::CreateAdView(AdUnitKind kind, std::string_view adUnitId, AdViewPosition position,
                                    Color background) {
  (void)position;
  (void)background;  // nothing is drawn by the stand-in itself
  if (!IsAdView(kind)) {
    Log::Warning("LocalAdMediation::CreateAdView: {} is not a banner or MRec", AdUnitKindName(kind));
    return;
  }
  Key key{kind, std::string(adUnitId)};
  // Creating an existing view again keeps its state and, above all, avoids starting a second
  // refresh loop for it.
  if (views_.contains(key)) return;
  views_[key] = View{};
  if (loads_.size() >= kMaxLoadRecords) loads_.erase(loads_.begin());
  loads_.push_back({kind, key.second, Time::UnscaledTime()});
  token_.PostDelayed(settings_.loadSeconds, [this, key = std::move(key)] { RefreshView(key); });
}

void LocalAdMediation::RefreshView(Key key) {
  auto it = views_.find(key);
  if (it == views_.end()) return;
  View& view = it->second;
  const auto error = DrawLoadOutcome(settings_, random_, initialized_, key.second);
  if (error) {
    Fire(key.first, &AdCallbacks::onLoadFailed, key.second, *error);
  } else {
    // A failed refresh skips this branch, so an advert loaded earlier stays with its paid state. A
    // new fill counts as a new impression and can pay again.
    view.loaded = true;
    view.paid = false;
    view.network = DrawNetwork(random_);
    Fire(key.first, &AdCallbacks::onLoaded, AdInfo{key.second, key.first, view.network, {}, 0});
    if (view.visible) PayView(key, view);
  }
  // Rescheduled after success and failure alike, and whether or not the view is visible, so a
  // no-fill is retried at the next interval.
  token_.PostDelayed(settings_.adViewRefreshSeconds, [this, key] { RefreshView(key); });
}

// Pays at most once per fill, whether reached from a refresh or from showing the view. Show, hide
// and show again within one refresh interval yields one payment.
void LocalAdMediation::PayView(const Key& key, View& view) {
  if (!view.loaded || view.paid) return;
  // Marked before firing, so a callback that leads back here cannot pay twice.
  view.paid = true;
  AdInfo info{key.second, key.first, view.network, {}, DrawRevenue(key.first, random_)};
  Fire(key.first, &AdCallbacks::onRevenuePaid, info);
}

void LocalAdMediation::ShowAdView(AdUnitKind kind, std::string_view adUnitId) {
  const Key key{kind, std::string(adUnitId)};
  auto it = views_.find(key);
  if (it == views_.end()) {
    Log::Warning("LocalAdMediation::ShowAdView: no {} view was created for that unit", AdUnitKindName(kind));
    return;
  }
  it->second.visible = true;
  token_.Post([this, key] {
    auto found = views_.find(key);
    // Visibility is checked again because HideAdView may have run since the post. If nothing has
    // loaded yet, PayView does nothing and the first successful refresh pays instead.
    if (found != views_.end() && found->second.visible) PayView(key, found->second);
  });
}

void LocalAdMediation::HideAdView(AdUnitKind kind, std::string_view adUnitId) {
  auto it = views_.find(Key{kind, std::string(adUnitId)});
  if (it != views_.end()) it->second.visible = false;
}

bool LocalAdMediation::IsAdViewVisible(AdUnitKind kind, std::string_view adUnitId) const {
  auto it = views_.find(Key{kind, std::string(adUnitId)});
  return it != views_.end() && it->second.visible;
}

std::string LocalAdMediation::CountryCode() const {
  return initialized_ ? settings_.countryCode : std::string();
}

}  // namespace eng
