// Covering advert presenter: the background/foreground notifications round a presentation.
#include "eng/platform/covering_ad_presenter.h"

#include <utility>

namespace eng {

// Wraps another presenter and announces through `onCovered` when an advert covers the game: true
// once the inner presenter reports a start, false on closing, before the caller's `onClosed` runs.
// The callback holds only a weak reference, so `onClosed` still arrives after this object is gone.
bool CoveringAdPresenter::Present(const AdPresentation& presentation,
                                  std::function<void(const AdPresentationResult&)> onClosed) {
  if (inner_ == nullptr) return false;
  std::weak_ptr<CoveringAdPresenter*> weak = self_;
  const bool started =
      inner_->Present(presentation, [weak, onClosed = std::move(onClosed)](const AdPresentationResult& r) {
        if (auto self = weak.lock(); self && (*self)->covered_) {
          (*self)->covered_ = false;
          (*self)->onCovered.Invoke(false);
        }
        if (onClosed) onClosed(r);
      });
  if (started && !covered_) {
    covered_ = true;
    onCovered.Invoke(true);
  }
  return started;
}

}  // namespace eng
