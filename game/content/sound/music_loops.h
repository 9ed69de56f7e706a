// The game's music: short composed loops (melody, chords, bass and drums) rendered by the synth.
#pragma once

#include <cstdint>
#include <string_view>

#include "eng/audio/audio_clip.h"

namespace game {

enum class MusicLoop : uint8_t {
  Lobby1,  ///< bright, bouncy major loop for the lobby
  Lobby2,  ///< gentler major loop for the lobby
  Game0,   ///< slow, tense heartbeat loop
  Game1,   ///< driving minor loop
  Game2,   ///< fast, staccato minor loop
  Game3,   ///< mid-tempo minor loop
  Tug,     ///< fast heave-ho loop for the tug of war
  Coffin,  ///< slow music-box lament for the coffin room
  Count
};

struct MusicLoopInfo {
  std::string_view name;
  /// Exact length of the loop in seconds (bars at its tempo); the clip has round(seconds * 48000)
  /// frames.
  float seconds;
};

/// Name and length, known without rendering; a "None" entry of 0 s outside the enumeration.
const MusicLoopInfo& InfoOf(MusicLoop loop);
/// Renders the loop now (25 to 100 ms each in an optimised build): mono, 48 kHz, seamless
/// when looped, the same samples on every run. Outside the enumeration: an empty clip, logged.
eng::ClipRef RenderMusicLoop(MusicLoop loop);
/// The loop's clip, made once per process and shared (main thread only). Its length is known at once;
/// its samples, the same as RenderMusicLoop's, are rendered the first time they are read (by a sound
/// device's mixer or a warm-up thread; never headless). Outside the enumeration: an empty clip, logged.
eng::ClipRef MusicLoopClip(MusicLoop loop);

}  // namespace game
