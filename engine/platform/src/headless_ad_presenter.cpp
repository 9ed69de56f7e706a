// The headless presenter: a timer on the main-thread queue stands in for the advert's countdown.

#include "eng/platform/headless_ad_presenter.h"

#include "eng/core/time.h"
#include "eng/platform/main_thread.h"

namespace eng {

// Plays one advert at a time without showing anything: Present starts a timer, and its expiry or
// an earlier Close leads to Finish, which reports the result. Both carry the generation they were
// made for, so whichever arrives second is ignored.
bool HeadlessAdPresenter::Present(const AdPresentation& presentation,
                                  std::function<void(const AdPresentationResult&)> onClosed) {
  if (presenting_) return false;
  current_ = presentation;
  onClosed_ = std::move(onClosed);
  presenting_ = true;
  clicked_ = false;
  startedAt_ = Time::UnscaledTime();
  const std::uint64_t generation = ++generation_;
  token_.PostDelayed(presentation.durationSeconds, [this, generation] { Finish(generation, true); });
  return true;
}

void HeadlessAdPresenter::Close() {
  if (!presenting_) return;
  // Decided when Close is called, not when the posted Finish runs, so queue delay cannot turn an
  // early close into a completed one.
  const bool completed = Time::UnscaledTime() - startedAt_ >= current_.durationSeconds;
  const std::uint64_t generation = generation_;
  token_.Post([this, generation, completed] { Finish(generation, completed); });
}

void HeadlessAdPresenter::Click() {
  if (presenting_) clicked_ = true;
}

void HeadlessAdPresenter::Finish(std::uint64_t generation, bool completed) {
  if (!presenting_ || generation != generation_) return;
  presenting_ = false;
  ++generation_;  // the other pending finish (timer or close) becomes stale
  // Moved out first, so the callback may call Present again without its new callback being
  // overwritten.
  auto onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  if (onClosed) onClosed(AdPresentationResult{completed, clicked_});
}

}  // namespace eng
