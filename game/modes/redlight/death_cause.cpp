// Death cause: attackers by the component they carry, and the captions.
#include "modes/redlight/death_cause.h"

#include "eng/core/object.h"
#include "modes/redlight/bullet.h"
#include "modes/redlight/obstacles/moving_trap.h"
#include "modes/redlight/obstacles/spike.h"
#include "modes/redlight/powerups/mine.h"
#include "modes/redlight/rlgl_character.h"

namespace game {

// Looks at the attacker object alone, not its parents or children, and the first match wins.
// Pushed and TimeUp are not returned here, since no component stands for them: the code that kills
// has to name them, as KillWithoutBullet does with TimeUp.
DeathCause CauseOf(const eng::Object* attacker) {
  if (!attacker) return DeathCause::None;
  if (attacker->GetComponent<Bullet>()) return DeathCause::MovedOnRed;
  if (attacker->GetComponent<MovingTrap>()) return DeathCause::Saw;
  if (attacker->GetComponent<Spike>()) return DeathCause::Spikes;
  if (attacker->GetComponent<Mine>()) return DeathCause::Mine;
  if (attacker->GetComponent<RLGLCharacter>()) return DeathCause::Stabbed;
  return DeathCause::None;
}

// Returns string literals, so the pointer stays valid and must not be freed. The switch has no
// default, which lets a compiler warn when a new cause lacks a caption.
const char* DeathCaption(DeathCause cause) {
  switch (cause) {
    case DeathCause::MovedOnRed:
      return "MOVED ON RED";
    case DeathCause::Saw:
      return "SAW";
    case DeathCause::Spikes:
      return "SPIKES";
    case DeathCause::Mine:
      return "MINE";
    case DeathCause::Stabbed:
      return "STABBED";
    case DeathCause::Pushed:
      return "PUSHED";
    case DeathCause::TimeUp:
      return "TIME UP";
    case DeathCause::None:
      break;
  }
  return "";
}

}  // namespace game
