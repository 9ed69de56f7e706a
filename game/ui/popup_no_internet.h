// PopupNoInternet: the watchdog that freezes the game behind a blocking panel while the device is
// offline, checking every 10 s while online and every second while offline (in real time).
#pragma once

#include <functional>
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Object;
}

namespace game {

class PopupNoInternet : public eng::Behaviour {
 public:
  PopupNoInternet() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "PopupNoInternet"; }

  /// Seconds between checks while online.
  float interval = 10.0f;
  float timeCheckInternet = 0.0f;
  float timeToCheckInternet = 0.0f;
  /// The blocking panel (default: the first child).
  eng::Ref<eng::Object> panel;
  /// Whether the device is online (default: the platform's reachability).
  std::function<bool()> isOnline;

  bool Blocking() const { return blocking_; }

 protected:
  void Update() override;

 private:
  eng::Object* Panel() const;
  bool blocking_ = false;
};

}  // namespace game
