// The waiting overlay and its time-out.
#include "ui/waiting_canvas.h"

#include "eng/core/object.h"
#include "eng/routine/timer.h"
#include "eng/ui/text.h"

namespace game {

// Shows a panel and arms a one-shot timer that hides it and then runs the caller's action. Show
// disposes the previous timer first, so only the latest request can time out. Hide and OnDestroy
// dispose it as well.
void WaitingCanvas::Show(const std::string& message, std::function<void()> timeoutAction, float timeout) {
  isShow = true;
  timeOutDisposable_.Dispose();
  if (text) text->SetText(message);
  if (panel) panel->SetActive(true);
  eng::Ref<WaitingCanvas> self(this);
  timeOutDisposable_ = eng::Timer::Once(timeout, [self, action = std::move(timeoutAction)] {
    // Hiding comes before the action, so an action that calls Show again keeps its new overlay.
    if (self) self->Hide();
    if (action) action();
  });
  timeOutDisposable_.AddTo(this);
}

void WaitingCanvas::Hide() {
  if (panel) panel->SetActive(false);
  isShow = false;
  timeOutDisposable_.Dispose();
}

void WaitingCanvas::HideInstance() {
  if (WaitingCanvas* waiting = Instance()) waiting->Hide();
}

void WaitingCanvas::OnDestroy() {
  timeOutDisposable_.Dispose();
  Singleton::OnDestroy();
}

}  // namespace game
