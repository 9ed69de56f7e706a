// GSBot: decision pauses and the side it takes.
#include "modes/glass/gs_bot.h"

#include "characters/skin_changer.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "flow/game_manager.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/weakened_glass.h"

namespace game {

// Gives a bot its number and lets it jump on its own. While it stands, one update sets a time for
// the next jump and later ones wait for it. Then a random side is drawn, checked against the
// bridge and handed to Jump.
void GSBot::Start() {
  GSCharacter::Start();
  if (GameManager* gm = GameManager::Instance()) {
    if (SkinChanger* skin = SkinCharacter()) {
      const int number = gm->GetNumber(this, false);
      if (number >= 0) skin->ChangeNumber(number);
    }
  }
}

bool GSBot::ChooseSide(const GlassBridge& bridge, int index, bool randomLeft) {
  // The cast gives null for other kinds of panel, and a weakened one still whole is not avoided.
  const auto* weak = dynamic_cast<const WeakenedGlass*>(bridge.GetGlass(index, randomLeft));
  return weak && weak->IsBroken() ? !randomLeft : randomLeft;
}

void GSBot::OnUpdate() {
  if (IsDead()) return;
  const double now = eng::Time::CurrentTime();
  // A bot in mid-jump also gets here with no time set; Jump refuses it, so the next wait starts
  // only after landing.
  if (nextJumpTime_ >= 0.0 || IsJumping() || isFirstTimeJump_) {
    if (nextJumpTime_ > now) return;
    nextJumpTime_ = -1.0;
    isFirstTimeJump_ = false;
    bool side = eng::Random::Global().Range(0, 2) == 1;
    if (GlassBridge* bridge = GetGlassBridge()) side = ChooseSide(*bridge, NextGlassIndex(), side);
    Jump(side);
    return;
  }
  nextJumpTime_ = now + eng::Random::Global().Range(minDecisionTime, maxDecisionTime);
}

}  // namespace game
