// The player's figure keeps its face, skin tone and hair from one lobby visit to the next and into the
// level, while the bots around it are dressed at random.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/character_lobby.h"
#include "characters/skin_changer.h"
#include "content/tug/tug_scenes.h"
#include "eng/core/world.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "modes/redlight/rlgl_player.h"
#include "modes/tug/character_tug.h"
#include "modes/tug/level_mode_tug_manager.h"
#include "rlgl_session.h"

namespace game::test {
namespace {

/// What makes a head look like someone: the head's tint, the face picture and the hair's shape and tint.
struct HeadLook {
  std::vector<std::string> parts;
  std::vector<const void*> meshes;
  std::vector<const void*> pictures;
  std::vector<eng::Color> tints;
  bool operator==(const HeadLook&) const = default;
};

HeadLook LookOf(const SkinChanger* skin) {
  HeadLook look;
  if (!skin || !skin->FaceRenderer()) return look;
  eng::Object* head = skin->FaceRenderer()->GetObject()->GetTransform()->Parent()->GetObject();
  std::vector<eng::MeshRenderer*> renderers{head->GetComponent<eng::MeshRenderer>()};
  for (const char* name : {"face", "hair"}) {
    eng::Transform* part = head->GetTransform()->Find(name);
    renderers.push_back(part ? part->GetObject()->GetComponent<eng::MeshRenderer>() : nullptr);
  }
  for (const eng::MeshRenderer* r : renderers) {
    if (!r) {
      look.parts.emplace_back("none");
      continue;
    }
    eng::MaterialPropertyBlock block;
    r->GetPropertyBlock(block, 0);
    look.parts.push_back(r->GetObject()->Name());
    look.meshes.push_back(r->GetMesh().get());
    look.pictures.push_back(block.GetTexture("_BaseMap").get());
    look.tints.push_back(block.GetColor("_BaseColor"));
  }
  return look;
}

class PlayerLook : public RedLightSession {
 protected:
  const SkinChanger* LobbyPlayer() {
    for (CharacterLobby* c : world_->FindObjectsOfType<CharacterLobby>())
      if (c->isPlayer) return c->GetObject()->GetComponent<SkinChanger>();
    return nullptr;
  }
};

TEST_F(PlayerLook, TwoLobbyVisitsAndTheLevelShowTheSameFaceSkinToneAndHair) {
  const HeadLook first = LobbyPlayer() ? LookOf(LobbyPlayer()) : HeadLook{};
  ASSERT_EQ(first.parts.size(), 3u);
  ASSERT_NE(first.pictures[1], nullptr) << "the face shows a picture";

  RLGLManager* level = Play();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->Player(), nullptr);
  EXPECT_EQ(LookOf(level->Player()->GetObject()->GetComponent<SkinChanger>()), first);

  Gm().LoadLobby();
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
  ASSERT_NE(LobbyPlayer(), nullptr);
  EXPECT_EQ(LookOf(LobbyPlayer()), first);

  // The others are still dressed at random: not every figure looks like the player.
  int others = 0, alike = 0;
  for (CharacterLobby* c : world_->FindObjectsOfType<CharacterLobby>()) {
    if (c->isPlayer) continue;
    ++others;
    alike += LookOf(c->GetObject()->GetComponent<SkinChanger>()) == first;
  }
  EXPECT_GT(others, 0);
  EXPECT_LT(alike, others);
}

// Tug of war picks its player among figures built as bots: the one picked takes the player's look, also
// when the player moves to the offered place.
TEST_F(PlayerLook, TheFigureTugPicksAsThePlayerWearsThePlayersLook) {
  OpenWith({tug::TugScenes().front()});
  const HeadLook lobby = LobbyPlayer() ? LookOf(LobbyPlayer()) : HeadLook{};
  ASSERT_EQ(lobby.parts.size(), 3u);
  Gm().LoadLevel();
  ASSERT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
  world_->Advance(0.5f, kFrame);
  LevelModeTugManager* level = LevelModeTugManager::Instance();
  ASSERT_NE(level, nullptr);
  const CharacterTug* player = level->PlayerTug();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(LookOf(player->GetObject()->GetComponent<SkinChanger>()), lobby);

  level->SetupPlayer(0, true);
  const CharacterTug* moved = level->PlayerTug();
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(moved, player) << "the offered place is another figure";
  EXPECT_EQ(LookOf(moved->GetObject()->GetComponent<SkinChanger>()), lobby);
  int alike = 0;
  for (const CharacterTug* c : level->MineCharacters())
    alike += LookOf(c->GetObject()->GetComponent<SkinChanger>()) == lobby;
  EXPECT_LT(alike, static_cast<int>(level->MineCharacters().size())) << "the team is not all the player";
}

}  // namespace
}  // namespace game::test
