// Character base: independent run and idle variants, registration, death that frees the number at once
// (and only once), OnDie raised once, and the win and die faces.
#include <set>
#include <utility>

#include "character_fixture.h"
#include "characters/skin_changer.h"
#include "data/data_texture_skin.h"
#include "eng/anim/animator.h"

namespace game::test {
namespace {

// Drives the character base through a hand-stepped world. Each test spawns contestants with the
// fixture, runs frames where they have to start and register, performs one action, then reads the
// outcome from the animator, the level's list, the game manager's number pool or the renderers'
// property blocks. The death test depends on order: numbers are taken, one owner dies, the pool is
// drained, and only then are the bodies destroyed.
TEST_F(CharacterTest, CharactersMadeTogetherDrawTheirRunAndIdleVariantsIndependently) {
  std::set<int> runs, idles;
  std::set<std::pair<int, int>> pairs;
  // Contestant opens a build of its own inside this one; the outer pair turns the thirty spawns
  // into one batch, the case under test.
  world.BeginBuild();
  std::vector<Character*> crowd;
  for (int i = 0; i < 30; ++i) crowd.push_back(Contestant<Character>("Bot" + std::to_string(i)));
  world.EndBuild();
  for (Character* c : crowd) {
    const int run = c->Animator()->GetInteger(Character::RunValueHash());
    const int idle = c->Animator()->GetInteger(Character::IdleValueHash());
    EXPECT_GE(run, 0);
    EXPECT_LT(run, Character::TotalRunValue);
    EXPECT_GE(idle, 0);
    EXPECT_LT(idle, Character::TotalIdleValue);
    runs.insert(run);
    idles.insert(idle);
    pairs.insert({run, idle});
  }
  // The draws are random, so the bounds ask for spread and not for every variant.
  EXPECT_GE(runs.size(), 3u);
  EXPECT_GE(idles.size(), 4u);
  // One draw used for both would only ever give run == idle.
  EXPECT_GT(pairs.size(), runs.size());
}

TEST_F(CharacterTest, ADeadCharacterLeavesTheLevelAndFreesItsNumberBeforeItIsRemoved) {
  TestLevel* lvl = Level();
  Character* a = Contestant<Character>("A");
  Character* b = Contestant<Character>("B");
  Frames(1);
  // Numbers are handed out by hand: GetNumber takes one from the pool and ChangeNumber puts it on
  // the character.
  a->SkinCharacter()->ChangeNumber(gm->GetNumber(a, false));
  b->SkinCharacter()->ChangeNumber(gm->GetNumber(b, false));
  const int number = a->Number();
  ASSERT_GE(number, 1);
  ASSERT_EQ(lvl->Characters().size(), 2u);
  int raised = 0;
  a->OnDie.Add([&](Character* who) {
    EXPECT_EQ(who, a);
    ++raised;
  });

  EXPECT_TRUE(a->Die());
  EXPECT_FALSE(a->Die());
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(a->IsDead());
  // No frame runs between the death and this check, so leaving the level must happen inside Die
  // itself.
  EXPECT_EQ(lvl->Characters(), std::vector<Character*>{b});
  const auto& pool = gm->Numbers();
  EXPECT_NE(std::find(pool.begin(), pool.end(), number), pool.end());

  // The freed number goes to a newcomer; removing the dead body later must not free it a second time.
  std::vector<int> handedOut;
  while (!gm->Numbers().empty()) handedOut.push_back(gm->GetNumber(nullptr, false));
  eng::Destroy(a->GetObject());
  Frames(1);
  // The pool was drained above, so a second return of the number would show up here as an entry.
  EXPECT_TRUE(gm->Numbers().empty());
  // A living character's removal gives its number back.
  const int bNumber = b->Number();
  eng::Destroy(b->GetObject());
  Frames(1);
  EXPECT_EQ(gm->Numbers(), std::vector<int>{bNumber});
  EXPECT_TRUE(lvl->Characters().empty());
}

TEST_F(CharacterTest, WithoutALevelACharacterIsNotRegisteredAndStillDies) {
  Character* c = Contestant<Character>("Loner");
  Frames(1);
  // Level was never called, so there is no level to register with or to leave.
  EXPECT_EQ(LevelManager::Instance(), nullptr);
  EXPECT_TRUE(c->Die());
}

TEST_F(CharacterTest, VictoryAndDeathSwapOnlyTheFace) {
  Character* c = Contestant<Character>("Face");
  Frames(1);
  SkinChanger* skin = c->SkinCharacter();
  skin->ChangeNumber(7);
  skin->ChangeSkin(3);
  const auto faceTexture = [&] {
    eng::MaterialPropertyBlock block;
    skin->FaceRenderer()->GetPropertyBlock(block, 0);
    return block.GetTexture("_BaseMap");
  };
  const auto slotTexture = [&](int slot) {
    eng::MaterialPropertyBlock block;
    skin->renderers.front()->GetPropertyBlock(block, slot);
    return block.GetTexture("_BaseMap");
  };
  // Slot 0 holds the skin and slot 1 the number. Both are read first, so the end of the test can
  // tell an untouched slot from one that was rewritten.
  const auto skinBefore = slotTexture(0), numberBefore = slotTexture(1);
  c->Victory();
  EXPECT_EQ(faceTexture(), skin->dataTextureSkin->winTexture);
  c->Die();
  EXPECT_EQ(faceTexture(), skin->dataTextureSkin->loseTexture);
  EXPECT_EQ(slotTexture(0), skinBefore);
  EXPECT_EQ(slotTexture(0), skin->dataTextureSkin->skinTextures[3]);
  EXPECT_EQ(slotTexture(1), numberBefore);
  EXPECT_EQ(slotTexture(1), skin->dataTextureSkin->NumberTexture(7));
}

}  // namespace
}  // namespace game::test
