// The advert overlay: built once, shown per advert, counting down on unscaled time.
#include "services/ad_overlay_presenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/platform/local_services.h"
#include "eng/platform/main_thread.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"

namespace game {

AdOverlayPresenter::AdOverlayPresenter() {
  SetCallbacks(kUpdate);
}

void AdOverlayPresenter::Awake() {
  Build();
  // Registered only after Build, so the overlay exists before a service can call Present.
  if (eng::LocalServices* services = eng::LocalServices::Installed()) services->SetPresenter(this);
}

void AdOverlayPresenter::Build() {
  eng::Object* root = eng::CreateObject("AdOverlay", gameObject());
  root->AddComponent<eng::RectTransform>();
  root->AddComponent<eng::Canvas>()->SetSortOrder(kSortOrder);
  overlay_ = root;

  // The backdrop takes every tap so nothing behind the advert can be pressed.
  eng::UIImage* backdrop =
      eng::UIFactory::CreateImage("Backdrop", root, eng::Color(0.04f, 0.03f, 0.08f, 0.96f));
  backdrop->SetRaycastTarget(true);
  backdrop->GetObject()->GetComponent<eng::RectTransform>()->Stretch();

  eng::UIImage* card = eng::UIFactory::CreateImage("Card", root, eng::Color(0.98f, 0.75f, 0.2f, 1.0f), true);
  card->GetObject()->GetComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 60.0f}, {860.0f, 900.0f});

  title_ = eng::UIFactory::CreateText("Title", card->GetObject(), "", 72.0f);
  title_->GetObject()->GetComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 260.0f},
                                                                 {800.0f, 120.0f});
  // A neutral line: where the advert was asked for is the game's business, not the player's.
  tagline_ =
      eng::UIFactory::CreateText("Tagline", card->GetObject(), "The game goes on after this break", 36.0f);
  tagline_->GetObject()->GetComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 140.0f},
                                                                   {800.0f, 60.0f});
  countdown_ = eng::UIFactory::CreateText("Countdown", card->GetObject(), "", 96.0f);
  countdown_->GetObject()->GetComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -80.0f},
                                                                     {800.0f, 160.0f});

  close_ = eng::UIFactory::CreateButton("Close", root, "X", eng::Color(0.85f, 0.2f, 0.2f, 1.0f));
  close_->GetObject()->GetComponent<eng::RectTransform>()->Place({1.0f, 1.0f}, {-90.0f, -90.0f},
                                                                 {120.0f, 120.0f});
  close_->onClick.Add([this] { Close(); });

  // Hidden until the first Present; the backdrop would otherwise take the taps meant for the game.
  root->SetActive(false);
}

bool AdOverlayPresenter::Present(const eng::AdPresentation& presentation,
                                 std::function<void(const eng::AdPresentationResult&)> onClosed) {
  // A refused request is not queued, and its onClosed is not kept and will not run; the false
  // return is the only answer.
  if (presenting_ || !overlay_) return false;
  current_ = presentation;
  // At least 0.1 seconds, so a zero or negative duration still starts with time on the clock
  // instead of counting as completed at once.
  current_.durationSeconds = std::max(0.1, presentation.durationSeconds);
  onClosed_ = std::move(onClosed);
  startedAt_ = eng::Time::UnscaledTime();
  // Must be set, along with the start time, before CountdownLabel is called below: while nothing
  // is presented RemainingSeconds gives 0, and the label would open on "Reward earned" or "Tap X
  // to close".
  presenting_ = true;
  title_->SetText(eng::IsRewardedKind(current_.kind) ? "Rewarded video" : "Advertisement");
  countdown_->SetText(CountdownLabel());
  overlay_->SetActive(true);
  return true;
}

float AdOverlayPresenter::RemainingSeconds() const {
  if (!presenting_) return 0;
  // Computed from the start time instead of being counted down per frame, so frame rate adds no
  // drift. A 5 second advert started at 10 has 2.5 left at 12.5; at 16 the result is -1, which
  // becomes 0.
  const double left = current_.durationSeconds - (eng::Time::UnscaledTime() - startedAt_);
  return static_cast<float>(std::max(0.0, left));
}

std::string AdOverlayPresenter::CountdownLabel() const {
  const float left = RemainingSeconds();
  if (left <= 0) return eng::IsRewardedKind(current_.kind) ? "Reward earned" : "Tap X to close";
  // Rounded up, so 2.5 left reads 3 and 0.2 left reads 1. The number never shows 0 while closing
  // would still count as unfinished.
  const int seconds = static_cast<int>(std::ceil(left));
  return eng::IsRewardedKind(current_.kind) ? fmt::format("Reward in {}", seconds)
                                            : fmt::format("Ends in {}", seconds);
}

void AdOverlayPresenter::Update() {
  if (presenting_ && countdown_) countdown_->SetText(CountdownLabel());
}

void AdOverlayPresenter::Close() {
  // The remaining time is read before Finish clears presenting_; afterwards it would be 0 and
  // every advert would look completed. A second press finds the flag down and does nothing.
  if (presenting_) Finish(RemainingSeconds() <= 0);
}

void AdOverlayPresenter::Finish(bool completed) {
  presenting_ = false;
  if (overlay_) overlay_->SetActive(false);
  // The callback is taken out of the member, which is then emptied explicitly because a moved-from
  // std::function has no specified content. The slot is free for the next advert.
  auto onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  // Reported from the queue, not from inside the button's click.
  if (onClosed) {
    // The posted task holds the callback and the verdict but not this object, so it does not
    // depend on the presenter still being alive. By then presenting_ is false, so the callback may
    // present another advert.
    eng::MainThread::Post([onClosed = std::move(onClosed), completed] { onClosed({completed, false}); });
  }
}

void AdOverlayPresenter::OnDestroy() {
  // An advert cut off by the overlay going away ends, unfinished, so its service is not left waiting.
  if (presenting_) Finish(false);
  eng::LocalServices* services = eng::LocalServices::Installed();
  // Cleared only if this object is still the active presenter; one installed since then stays in
  // place.
  if (services != nullptr && services->ActivePresenter() == this) services->SetPresenter(nullptr);
}

eng::Object* AdOverlayPresenter::Overlay() const {
  return overlay_.Get();
}
eng::Button* AdOverlayPresenter::CloseButton() const {
  return close_.Get();
}
eng::Text* AdOverlayPresenter::CountdownText() const {
  return countdown_.Get();
}

}  // namespace game
