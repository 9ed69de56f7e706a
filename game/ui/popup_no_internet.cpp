// The no-internet watchdog.
#include "ui/popup_no_internet.h"

#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/platform/reachability.h"
#include "flow/remote_config.h"
#include "flow/remote_config_keys.h"

namespace game {

// Polls the connection and, while it is missing, shows a panel and stops game time; blocking_
// remembers that the stop came from here.
eng::Object* PopupNoInternet::Panel() const {
  if (panel) return panel.Get();
  const eng::Transform* t = GetTransform();
  return t->ChildCount() > 0 ? t->GetChild(0)->GetObject() : nullptr;
}

void PopupNoInternet::Update() {
  // Unscaled time is essential: the time scale is 0 while blocked, so scaled time would never
  // reach the next check. The first limit is 0, so the first Update already checks.
  timeCheckInternet += eng::Time::UnscaledDeltaTime();
  if (timeCheckInternet < timeToCheckInternet) return;
  timeCheckInternet = 0.0f;
  if (!TamberRemoteConfig::GetBoolConfig(remote_key::kConfigCheckInternet,
                                         remote_default::kConfigCheckInternet))
    return;
  const bool online = isOnline ? isOnline() : eng::Reachability::IsInternetReachable();
  eng::Object* blocker = Panel();
  if (online) {
    // Only the pause this watchdog made is lifted; a pause of the settings or an advert stays.
    if (blocking_) eng::Time::SetTimeScale(1.0f);
    timeToCheckInternet = interval;
    if (blocker) blocker->SetActive(false);
    blocking_ = false;
  } else {
    // A short wait while offline lets the game resume about a second after the connection returns.
    timeToCheckInternet = 1.0f;
    if (blocker) blocker->SetActive(true);
    eng::Time::SetTimeScale(0.0f);
    blocking_ = true;
  }
}

}  // namespace game
