// The advert presenter interface: what puts a full-screen advert in front of the player.
#pragma once

#include <functional>
#include <string>

#include "eng/platform/ad_mediation.h"

namespace eng {

/// What to present.
struct AdPresentation {
  AdUnitKind kind = AdUnitKind::Interstitial;
  std::string placement;
  double durationSeconds = 5;  ///< the advert's length in unscaled seconds, > 0
};

/// How a presentation ended.
struct AdPresentationResult {
  bool completed = false;  ///< watched to the end (closing during the countdown is not)
  bool clicked = false;
};

/// Shows one full-screen advert at a time. Main thread only.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  /// Starts presenting; `onClosed` runs once when the advert goes away, never inside this call.
  /// Returns false (and never calls `onClosed`) while another advert is being presented.
  virtual bool Present(const AdPresentation& presentation,
                       std::function<void(const AdPresentationResult&)> onClosed) = 0;
  virtual bool IsPresenting() const = 0;
};

}  // namespace eng
