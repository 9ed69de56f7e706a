// Lobby figures: where the player and the others stand.
#include "content/characters/lobby_figures.h"

#include "characters/character_lobby.h"
#include "content/characters/contestant_body.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"

namespace game {

// Creates the floor, the player's figure and its companions between BeginBuild and EndBuild, so
// the whole group is assembled and placed before the build is closed. The player's component is
// fetched from its object at the end and returned.
CharacterLobby* AddLobbyFigures(eng::Scene& scene) {
  eng::World& world = scene.GetWorld();
  world.BeginBuild();
  eng::Object* floor = scene.CreateObject("LobbyFloor");
  floor->SetStatic(true);
  // A box one unit high centred at -0.5 has its top at y = 0, the height at which the figures
  // stand.
  floor->GetTransform()->SetPosition({0, -0.5f, 2});
  floor->AddComponent<eng::BoxCollider>()->SetSize({16, 1, 12});

  eng::Object* player = scene.CreateObject("LobbyPlayer");
  BuildLobbyFigureTemplate(*player, true);
  player->GetTransform()->SetEulerAngles({0, 180, 0});
  struct Spot {
    eng::Vec3 position;
    float yaw;
  };
  // The spots mirror each other about x = 0, with yaws 15 or 20 degrees off 180 that turn the
  // outer figures inwards.
  constexpr Spot kOthers[] = {
      {{-1.4f, 0, 1.3f}, 165}, {{1.4f, 0, 1.3f}, 195}, {{-2.6f, 0, 2.8f}, 160}, {{2.6f, 0, 2.8f}, 200}};
  for (const Spot& s : kOthers) {
    eng::Object* o = scene.CreateObject("LobbyFigure");
    BuildLobbyFigureTemplate(*o, false);
    o->GetTransform()->SetPosition(s.position);
    o->GetTransform()->SetEulerAngles({0, s.yaw, 0});
  }
  world.EndBuild();
  return player->GetComponent<CharacterLobby>();
}

}  // namespace game
