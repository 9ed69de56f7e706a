// Death cause: what killed a red-light contestant, told by the thing that hurt it, and the caption the
// lose screen shows for it.
#pragma once

namespace eng {
class Object;
}

namespace game {

enum class DeathCause { None, MovedOnRed, Saw, Spikes, Mine, Stabbed, Pushed, TimeUp };

/// The cause an attacker stands for: the doll's bullet, a saw, spikes, a mine, another contestant's
/// knife; None for anything else.
DeathCause CauseOf(const eng::Object* attacker);

/// The lose screen's caption ("MOVED ON RED", "SAW", "SPIKES", "MINE", "STABBED", "PUSHED",
/// "TIME UP"); empty for None.
const char* DeathCaption(DeathCause cause);

}  // namespace game
