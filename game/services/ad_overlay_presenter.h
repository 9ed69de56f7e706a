// AdOverlayPresenter: the visible stand-in advert — a full-screen overlay with a countdown and a close
// button, drawn over everything.
#pragma once

#include <functional>
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/platform/ad_presenter.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

namespace game {

/// Put it on an object of the main scene kept across loads: when created it becomes the presenter of
/// the installed ad stand-ins, and it hands them back their headless presenter when it goes. While an advert
/// is presented the overlay covers the screen and takes every tap; the countdown runs on unscaled time (a
/// paused game does not stop it). The close button ends the advert at any time: closed before the countdown
/// has run, it counts as not completed, so a rewarded advert pays nothing. Main thread only.
class AdOverlayPresenter : public eng::Behaviour, public eng::AdPresenter {
 public:
  /// Canvas sort order: above every game screen.
  static constexpr int kSortOrder = 30000;

  AdOverlayPresenter();
  std::string TypeName() const override { return "AdOverlayPresenter"; }

  bool Present(const eng::AdPresentation& presentation,
               std::function<void(const eng::AdPresentationResult&)> onClosed) override;
  bool IsPresenting() const override { return presenting_; }
  /// What the close button does.
  void Close();
  /// Seconds left on the countdown, 0 once it has run (or when nothing is presented).
  float RemainingSeconds() const;

  eng::Object* Overlay() const;
  eng::Button* CloseButton() const;
  eng::Text* CountdownText() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void Finish(bool completed);
  std::string CountdownLabel() const;

  eng::AdPresentation current_;
  std::function<void(const eng::AdPresentationResult&)> onClosed_;
  double startedAt_ = 0;
  bool presenting_ = false;
  eng::Ref<eng::Object> overlay_;
  eng::Ref<eng::Text> title_;
  eng::Ref<eng::Text> tagline_;
  eng::Ref<eng::Text> countdown_;
  eng::Ref<eng::Button> close_;
};

}  // namespace game
