// The lobby's contestants: the player's own figure in front and a few others idling behind it.
#pragma once

namespace eng {
class Scene;
}

namespace game {

class CharacterLobby;

/// Builds into `scene` (the lobby): the player's figure at the origin facing the lobby camera (-Z), four
/// other figures behind it, and an invisible floor for pets to walk on. Each figure registers with the
/// lobby manager when it wakes and shows its number at once. Returns the player's figure.
CharacterLobby* AddLobbyFigures(eng::Scene& scene);

}  // namespace game
