// Covering advert presenter: a full-screen advert sends the app to the background while it shows, as
// it does on a phone; this presenter tells the app so around the presenter that draws the advert.
#pragma once

#include <functional>
#include <memory>

#include "eng/core/event.h"
#include "eng/platform/ad_presenter.h"

namespace eng {

/// Forwards every presentation to the presenter it wraps and raises `onCovered(true)` when one
/// starts, `onCovered(false)` when it closes (before the advert's own close callback runs, so the app
/// is back in front when a reward is paid). Main thread only.
class CoveringAdPresenter final : public AdPresenter {
 public:
  explicit CoveringAdPresenter(AdPresenter* inner) : inner_(inner) {}

  /// The presenter that shows the adverts (null: every presentation is refused).
  void SetInner(AdPresenter* inner) { inner_ = inner; }
  AdPresenter* Inner() const { return inner_; }

  bool Present(const AdPresentation& presentation,
               std::function<void(const AdPresentationResult&)> onClosed) override;
  bool IsPresenting() const override { return inner_ != nullptr && inner_->IsPresenting(); }
  /// An advert covers the app now.
  bool Covered() const { return covered_; }

  Event<bool> onCovered;

 private:
  AdPresenter* inner_ = nullptr;
  bool covered_ = false;
  std::shared_ptr<CoveringAdPresenter*> self_ = std::make_shared<CoveringAdPresenter*>(this);
};

}  // namespace eng
