// A whole headless game around one candy room: the game controller, the UI root and the lobby, then the
// level, driven through the shared game states and the same pointer input a person uses.
#pragma once

#include <vector>

#include "../level_session.h"
#include "content/candy/candy_scenes.h"
#include "eng/core/object.h"
#include "eng/input/input_system.h"
#include "eng/input/scripted_input.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_in_game_action.h"
#include "modes/candy/candy_level_manager.h"

namespace game::test {

class CandySession : public LevelSession {
 protected:
  static candy::CandyVariant Room() {
    candy::CandyVariant v = candy::CandyTable();
    v.name = "Candy_Test";
    v.gameTime = 40.0f;
    return v;
  }

  void SetUp() override { Open(Room()); }

  void Open(const candy::CandyVariant& variant) {
    seed_ = 9;
    OpenWith({LevelScene(variant, candy::BuildCandyScene)});
  }

  eng::ScriptedInput& Script() { return eng::InputSystem::Get()->UseScripted(); }
  /// Loads the level and waits for the box choice.
  CandyLevelManager* Load() {
    EnterPreparationPastAdvert(0.3f);
    return CandyLevelManager::Instance();
  }
  /// Loads the level, taps the first tin and waits until the candy can be cut.
  CandyLevelManager* Play() {
    CandyLevelManager* level = Load();
    if (!level) return nullptr;
    Script().Tap(Screen(level->boxes.front()->GetTransform()->Position() + eng::Vec3(0, 0.1f, 0)));
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
    for (float t = 0; t < 3.0f && !level->InGameAction()->IsDoneSettingUp(); t += kFrame)
      world_->Frame(kFrame);
    EXPECT_TRUE(level->InGameAction()->IsDoneSettingUp());
    CloseAdverts();
    return level;
  }
  /// The pieces of the picked candy that are (not) part of the shape and still intact.
  static std::vector<CandyPiece*> Intact(const Candy& candy, bool inside) {
    std::vector<CandyPiece*> out;
    for (const auto& ref : candy.candyPieces) {
      if (CandyPiece* p = ref.Get(); p && p->IsInside() == inside && !p->IsCracked()) out.push_back(p);
    }
    return out;
  }
  /// Cracks intact outside pieces until `left` remain.
  static void CrackOutsideDownTo(const Candy& candy, int left) {
    std::vector<CandyPiece*> outside = Intact(candy, false);
    for (int i = 0; i + left < static_cast<int>(outside.size()); ++i)
      outside[static_cast<size_t>(i)]->Crack();
  }
};

}  // namespace game::test
