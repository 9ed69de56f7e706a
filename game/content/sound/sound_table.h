// The game's clip table: every effect and jingle, and the music loops rendered on first play.
#pragma once

#include "flow/sound_data.h"

namespace game {

/// Fills every slot of the table. Effects come from the engine's seeded sound bank (rendered once
/// per process and shared); music loops and the coffin theme are left to render on first play.
/// Deterministic: the same clips, of the same lengths, on every run.
SoundData MakeSoundData();

}  // namespace game
