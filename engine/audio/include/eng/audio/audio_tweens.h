// Tweens of sound values: a source's volume and the mixer's exposed dB parameters.
#pragma once

#include <string>

#include "eng/tween/tween.h"

namespace eng {

class AudioSource;

/// Fades a source's volume to `volume` (0..1) over `duration` seconds. Keyed by (and watching) the
/// source. A null source logs and gives a null handle.
Tween TweenVolume(AudioSource* source, float volume, float duration);
/// Moves the current world's mixer parameter (e.g. "BGMVol") to `db` (clamped to -80..0) over
/// `duration` seconds; keyed by the mixer. An unknown parameter, or no audio system, logs once and
/// gives a null handle.
Tween TweenMixerFloat(const std::string& parameter, float db, float duration);

}  // namespace eng
