// RLGLRule: the timing rule of one red-light field — the game clock and the spread of red-light lengths.
#pragma once

#include "eng/core/curve.h"

namespace game {

/// Plain record edited on the level manager, one per level scene.
struct RLGLRule {
  /// Length of the game clock in seconds (> 0); doubled by the extra-time reward.
  float gameTime = 60.0f;
  /// Red-light durations in seconds, as a curve over a uniform draw in [0, 1].
  eng::Curve redTime = eng::Curve::Linear(0.0f, 2.0f, 1.0f, 4.0f);

  float GameTime() const { return gameTime; }
  void SetGameTime(float seconds) { gameTime = seconds; }
  /// A fresh red-light length on every read: `redTime` at a uniform draw of the game's random source.
  /// A negative curve value reads as 0.
  float RedTime() const;
};

}  // namespace game
