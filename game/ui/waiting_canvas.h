// WaitingCanvas: the full-screen waiting overlay with a time-out, shared by every advert request.
#pragma once

#include <functional>
#include <string>

#include "eng/core/handle.h"
#include "eng/routine/subscription.h"
#include "flow/singleton.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace game {

/// A single instance built from the template "Popup/WaitingCanvas" when none exists, kept across
/// scene loads. The component's own object stays active; `panel` is the overlay that shows.
class WaitingCanvas : public Singleton<WaitingCanvas> {
 public:
  static constexpr SingletonAttribute kSingletonAttribute{"Popup/WaitingCanvas", true};

  WaitingCanvas() { SetCallbacks(0); }
  std::string TypeName() const override { return "WaitingCanvas"; }

  eng::Ref<eng::Text> text;
  eng::Ref<eng::Object> panel;
  bool isShow = false;

  /// Shows the overlay with `message`; after `timeout` game seconds it hides itself and then runs
  /// `timeoutAction` (when given). A pending time-out of an earlier show is dropped.
  void Show(const std::string& message, std::function<void()> timeoutAction, float timeout);
  /// Hides the overlay and drops the pending time-out.
  void Hide();
  /// Hides the single instance (found or built as for any use).
  static void HideInstance();

 protected:
  void OnDestroy() override;

 private:
  eng::Subscription timeOutDisposable_;
};

}  // namespace game
