// The five game states shared by every scene, and the outcome of one attempt at a level.
#pragma once

namespace game {

enum class GameState : int { LOBBY = 0, PREPARATION = 1, REVIVE = 2, IN_GAME = 3, END_GAME = 4 };

enum class LevelResult : int { NotDecided = 0, Win = 1, Lose = 2 };

}  // namespace game
