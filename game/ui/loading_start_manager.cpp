// The splash screen and the app-open advert on returning to the foreground.
#include "ui/loading_start_manager.h"

#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/input/input_system.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_tweens.h"
#include "flow/game_manager.h"
#include "services/app_open_ad_manager.h"
#include "ui/game_flow_hooks.h"

namespace game {

// Sets up the app-open advert, runs the splash bar and its fade, and may show an advert whenever
// the app returns to the foreground. The show flag is read and then set back to true on each
// return, so switching it off skips one return only.
void LoadingStartManager::Start() {
  AppOpenAdManager::Instance()->InitializeSdk([] { AppOpenAdManager::Instance()->LoadAd(); });
  if (eng::InputSystem* input = eng::InputSystem::Get()) {
    pauseListener_ = input->onPauseChanged.Add(this, [this](bool paused) {
      if (!paused) OnAppForeground();
    });
  }
  // Without a bar there is no splash to time, but the foreground listener above is already in
  // place.
  if (!imgLoading) return;
  // The tweens capture this copy and not this component, and test it at each stage because the
  // group may be destroyed before they finish.
  eng::Ref<eng::CanvasGroup> splash = group;
  eng::TweenFillAmount(imgLoading.Get(), 1.0f, timeLoading).SetEase(eng::Ease::Linear).OnComplete([splash] {
    if (!splash) return;
    eng::TweenFade(splash.Get(), 0.0f, kSplashFadeSeconds).OnComplete([splash] {
      if (splash) splash->gameObject()->SetActive(false);
    });
  });
}

void LoadingStartManager::OnDestroy() {
  if (eng::InputSystem* input = eng::InputSystem::Get(); input && pauseListener_ != 0) {
    input->onPauseChanged.Remove(pauseListener_);
  }
  pauseListener_ = 0;
}

void LoadingStartManager::OnAppForeground() {
  GameManager* gm = GameManager::Instance();
  bool showAdOpen = true;
  // The getter takes precedence over the game manager's flag; with neither, the advert is allowed.
  if (isShowAdOpenGetter) {
    showAdOpen = isShowAdOpenGetter();
  } else if (gm) {
    showAdOpen = gm->IsShowAdOpen;
  }
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  const bool noAds = data && data->IsNoAds();
  if (showAdOpen && !noAds) AppOpenAdManager::Instance()->ShowAdIfAvailable();
  if (isShowAdOpenSetter) {
    isShowAdOpenSetter(true);
  } else if (gm) {
    gm->IsShowAdOpen = true;
  }
}

}  // namespace game
