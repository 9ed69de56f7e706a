// The headless advert presenter: nothing is drawn; an advert ends by itself after its duration.
#pragma once

#include <cstdint>
#include <functional>

#include "eng/platform/ad_presenter.h"
#include "eng/platform/main_thread.h"

namespace eng {

/// Presents nothing visible: the advert ends by itself after its duration of unscaled time (headless
/// runs, autoplay, tests). `Close` plays the player closing it early.
class HeadlessAdPresenter final : public AdPresenter {
 public:
  bool Present(const AdPresentation& presentation,
               std::function<void(const AdPresentationResult&)> onClosed) override;
  bool IsPresenting() const override { return presenting_; }
  /// Closes the current advert now; it counts as completed only if its duration has run. Its
  /// `onClosed` runs at the next main-thread drain.
  void Close();
  /// Marks the current advert as clicked.
  void Click();
  /// The presentation shown now or last.
  const AdPresentation& Current() const { return current_; }

 private:
  void Finish(std::uint64_t generation, bool completed);

  AdPresentation current_;
  std::function<void(const AdPresentationResult&)> onClosed_;
  double startedAt_ = 0;
  bool presenting_ = false;
  bool clicked_ = false;
  std::uint64_t generation_ = 0;
  MainThreadToken token_;
};

}  // namespace eng
