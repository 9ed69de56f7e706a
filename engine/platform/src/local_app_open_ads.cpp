// The app-open stand-in and its adverts.
#include "eng/platform/local_app_open_ads.h"

#include "eng/platform/main_thread.h"

namespace eng {

// Simulates app-open adverts: a delayed load hands the caller an advert object, which can be shown
// once through the presenter. Service and adverts share this state, but adverts hold it weakly, so
// one kept by the caller can outlive the service and then refuses to show. The token is declared
// last and is therefore destroyed first, while the fields used by its callbacks still exist.
struct LocalAppOpenAds::Core {
  LocalAdSettings settings;
  AdPresenter* presenter = nullptr;
  Random random;
  bool initialized = false;
  std::vector<std::string> loads;
  MainThreadToken token;
};

namespace {

class LocalAppOpenAd final : public AppOpenAd {
 public:
  LocalAppOpenAd(std::string unitId, std::weak_ptr<LocalAppOpenAds::Core> core)
      : unitId_(std::move(unitId)), core_(std::move(core)) {}

  const std::string& AdUnitId() const override { return unitId_; }

  void Show(AppOpenAdCallbacks callbacks) override {
    auto core = core_.lock();
    // The order matters: the core must be known to exist before its presenter is read, and the
    // presenter before it is asked whether it is busy.
    const char* problem = shown_                            ? "The ad was already shown"
                          : core == nullptr                 ? "The ad service is gone"
                          : core->presenter == nullptr      ? "No presenter"
                          : core->presenter->IsPresenting() ? "Another ad is showing"
                                                            : nullptr;
    if (problem != nullptr) {
      // Posted through MainThread and not the core's token, because the core may be gone.
      // Capturing the bare pointer works since each message is a string literal.
      MainThread::Post([cb = callbacks.onFailedToPresent, problem] {
        if (cb) cb(AdError{static_cast<int>(LocalAdErrorCode::NotReady), problem});
      });
      return;
    }
    // Set only after the checks pass, so an advert refused because another was showing can be
    // tried again later.
    shown_ = true;
    const double revenue = LocalAdMediation::DrawRevenue(AdUnitKind::AppOpen, core->random);
    AdPresentation presentation{AdUnitKind::AppOpen, {}, core->settings.appOpenSeconds};
    core->presenter->Present(
        presentation, core->token.Wrap([dismissed = callbacks.onDismissed](const AdPresentationResult&) {
          if (dismissed) dismissed();
        }));
    core->token.Post([callbacks, revenue] {
      if (callbacks.onPresented) callbacks.onPresented();
      if (callbacks.onImpression) callbacks.onImpression();
      if (callbacks.onPaid) callbacks.onPaid(revenue);
    });
  }

 private:
  std::string unitId_;
  std::weak_ptr<LocalAppOpenAds::Core> core_;
  bool shown_ = false;
};

}  // namespace

LocalAppOpenAds::LocalAppOpenAds(LocalAdSettings settings, AdPresenter* presenter)
    : core_(std::make_shared<Core>()) {
  core_->settings = std::move(settings);
  core_->presenter = presenter;
  // The XOR gives this generator a different sequence from LocalAdMediation when both are
  // configured with the same seed.
  core_->random.Seed(core_->settings.seed ^ 0x9E3779B97F4A7C15ull);
}

LocalAppOpenAds::~LocalAppOpenAds() = default;

void LocalAppOpenAds::Initialize(std::string_view applicationId, std::function<void()> onReady) {
  (void)applicationId;  // any id is accepted; an empty one only means the build is unconfigured
  // Captures a raw pointer because the callback is handed to a token that lives inside the core; a
  // shared pointer there could keep the core alive through its own pending work.
  core_->token.PostDelayed(core_->settings.initSeconds, [core = core_.get(), onReady = std::move(onReady)] {
    core->initialized = true;
    if (onReady) onReady();
  });
}

void LocalAppOpenAds::Load(std::string_view adUnitId,
                           std::function<void(std::shared_ptr<AppOpenAd>, const AdError&)> done) {
  core_->loads.emplace_back(adUnitId);
  std::weak_ptr<Core> weak = core_;
  core_->token.PostDelayed(core_->settings.loadSeconds,
                           [core = core_.get(), weak, unit = std::string(adUnitId), done = std::move(done)] {
                             // Drawn before looking at done, so a load without a callback still
                             // uses up a forced failure or a random draw.
                             const auto error = LocalAdMediation::DrawLoadOutcome(
                                 core->settings, core->random, core->initialized, unit);
                             if (!done) return;
                             if (error) {
                               done(nullptr, *error);
                             } else {
                               // The advert receives the weak pointer, so holding it does not
                               // extend the service's life.
                               done(std::make_shared<LocalAppOpenAd>(unit, weak), AdError{});
                             }
                           });
}

bool LocalAppOpenAds::IsInitialized() const {
  return core_->initialized;
}
// Mutable access to the live settings: a changed fill rate also affects loads already waiting,
// since they read it when their delay ends.
LocalAdSettings& LocalAppOpenAds::Settings() {
  return core_->settings;
}
// Also applies to adverts already loaded, which look up the presenter when shown.
void LocalAppOpenAds::SetPresenter(AdPresenter* presenter) {
  core_->presenter = presenter;
}
// Lists unit ids in request order, including loads that failed or are still pending.
const std::vector<std::string>& LocalAppOpenAds::LoadHistory() const {
  return core_->loads;
}

}  // namespace eng
