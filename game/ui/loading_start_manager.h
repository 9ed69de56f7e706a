// LoadingStartManager: the splash screen — its bar fills for 5 s while the advert SDK starts, then it
// fades away; on every return to the foreground it may show an app-open advert.
#pragma once

#include <functional>
#include <string>

#include "eng/core/component.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"

namespace eng {
class CanvasGroup;
class UIImage;
}  // namespace eng

namespace game {

/// Seconds the splash fade takes after the bar is full.
inline constexpr float kSplashFadeSeconds = 0.2f;

/// Lives on an object that stays active; `group` is the splash itself.
class LoadingStartManager : public eng::Behaviour {
 public:
  LoadingStartManager() { SetCallbacks(0); }
  std::string TypeName() const override { return "LoadingStartManager"; }

  eng::Ref<eng::CanvasGroup> group;
  eng::Ref<eng::UIImage> imgLoading;
  /// Seconds the bar takes to fill.
  float timeLoading = 5.0f;

  /// Stand-ins for the game controller's `IsShowAdOpen` (the ad service clears it before its own
  /// full-screen adverts). Unset: the game controller's flag (true without one).
  std::function<bool()> isShowAdOpenGetter;
  std::function<void(bool)> isShowAdOpenSetter;

  /// The app came back to the foreground: an app-open advert when `IsShowAdOpen` holds and the
  /// no-ads flag is not set, then `IsShowAdOpen` back to true.
  void OnAppForeground();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  eng::ListenerId pauseListener_ = 0;
};

}  // namespace game
