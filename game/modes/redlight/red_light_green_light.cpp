// RedLightGreenLight: lamp sprites and the warning blink.
#include "modes/redlight/red_light_green_light.h"

#include "eng/core/object.h"
#include "eng/routine/wait.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"

namespace game {

// Lamp sprites and visibility are separate: the light change swaps sprites, while the blink
// routine toggles the lamp objects, so a change mid-blink keeps the rhythm.
void RedLightGreenLight::ChangeStatus(bool isRedLight) {
  isRed_ = isRedLight;
  for (const auto& image : images) {
    if (image) image->SetSprite(isRedLight ? redLightSprite : greenLightSprite);
  }
  if (label) label->SetText(isRedLight ? "STOP" : "GO");
}

void RedLightGreenLight::Flick(bool isActive) {
  if (isActive && IsActiveAndEnabled()) {
    // A blink already running is left alone, so repeated calls do not restart its rhythm.
    if (!flick_.IsRunning()) flick_ = eng::StartRoutine(this, Blink());
    return;
  }
  // The blink may stop in its dark half, so the lamps are shown again afterwards.
  eng::StopAllRoutines(this);
  ShowLamps(true);
}

eng::Routine RedLightGreenLight::Blink() {
  for (;;) {
    ShowLamps(false);
    co_await eng::WaitSeconds(flickTime);
    ShowLamps(true);
    co_await eng::WaitSeconds(flickTime);
  }
}

void RedLightGreenLight::ShowLamps(bool shown) {
  shown_ = shown;
  for (const auto& image : images) {
    if (image) image->GetObject()->SetActive(shown);
  }
}

}  // namespace game
