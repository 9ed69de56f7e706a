// Red-light contestants built on the shared figure: bots with their run tuning, the player with its
// markers, and the player template a revive spawns.
#pragma once

#include "eng/core/curve.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"

namespace game {
class RLGLBot;
class RLGLPlayer;
}  // namespace game

namespace game::redlight {

/// How one bot runs.
struct BotTuning {
  /// Top run speed, units/s; the bot takes a random speed between two thirds of it and it.
  float speed = 5.0f;
  /// Share of the light phase left that the bot runs, over a uniform draw (values above 1 run into
  /// the red light).
  eng::Curve chances = eng::Curve::Linear(0.0f, 0.2f, 1.0f, 0.9f);
  float distanceCheckAhead = 3.0f;
  float sphereCheckRadius = 2.0f;
};

/// Base run speed of the player, units/s (the speed upgrade is added on top).
inline constexpr float kPlayerSpeed = 5.5f;

/// Dresses `root` as a bot: the contestant figure (red-light animator, rag doll), a capsule
/// controller, the crown, the hidden knife and the bot component. Call inside a build (a scene or a
/// template) so everything wakes together.
RLGLBot* BuildBot(eng::Object& root, const BotTuning& tuning);
/// The same for the player, with the joystick mover, the marker ring at its feet and the stop sign
/// shown over its head during red light.
RLGLPlayer* BuildPlayer(eng::Object& root, float speed = kPlayerSpeed);
/// "RedLight/Player": the player as a revive brings it back (stable address).
const eng::Template& PlayerTemplate();

}  // namespace game::redlight
