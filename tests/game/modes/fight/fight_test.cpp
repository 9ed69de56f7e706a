// The night-time fight in the game's flow.
#include "modes/fight/ntf_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/i_damagable.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/transform.h"
#include "fight_session.h"
#include "modes/fight/killing_knife.h"
#include "modes/fight/ntf_actions.h"
#include "modes/fight/ntf_bot.h"
#include "modes/fight/ntf_killer.h"
#include "modes/fight/ntf_player.h"
#include "modes/fight/ntf_snap.h"

namespace game::test {
namespace {

// Counts the hits that took effect.
class CountingTarget : public eng::Behaviour, public IDamagable {
 public:
  bool Damage(eng::Object*, const eng::Vec3&, const eng::Vec3&, eng::Transform*) override {
    ++hits;
    return true;
  }
  int hits = 0;
};

class Fight : public FightSession {
 protected:
  std::vector<NTFBot*> Bots(NTFManager* level) {
    std::vector<NTFBot*> bots;
    for (Character* c : level->Characters()) {
      if (auto* b = dynamic_cast<NTFBot*>(c)) bots.push_back(b);
    }
    return bots;
  }
  // Past the first second, when nobody is invincible any more.
  void PastInvincibility() { world_->Advance(1.1f, kFrame); }
};

TEST_F(Fight, BotKnivesKillWithTheStoredDifficultysChance) {
  for (const auto& [difficulty, chance] :
       std::vector<std::pair<int, float>>{{0, 0.5f}, {3, 0.8f}, {5, 1.0f}}) {
    EXPECT_FLOAT_EQ(NTFBot::KillChanceFor(difficulty), chance);
  }
  PlayerDataManager::SetNTFLevelDifficulty(2);
  NTFManager* level = Play();
  PastInvincibility();
  const std::vector<NTFBot*> bots = Bots(level);
  ASSERT_GE(bots.size(), 2u);
  KillingKnife* knife = bots[0]->Knife();
  EXPECT_FLOAT_EQ(knife->KillChance(), 0.7f);
  // Many contacts, each its own stab, with a seeded source: about seven in ten take effect.
  eng::Object* dummy = level->GetObject()->GetScene()->CreateObject("Dummy");
  auto* target = dummy->AddComponent<CountingTarget>();
  eng::Random::Global().Seed(11);
  const int trials = 1000;
  for (int i = 0; i < trials; ++i) {
    knife->SetActive(true);
    knife->OnContact(dummy);
    knife->OnContact(dummy);  // the same stab meets it once
    knife->SetActive(false);
  }
  EXPECT_NEAR(static_cast<float>(target->hits) / trials, 0.7f, 0.05f);
  // Through the knife itself: a contact with a living bot either kills it or leaves it standing.
  NTFBot* victim = bots[1];
  knife->killChance = 0.0f;
  knife->SetActive(true);
  knife->OnContact(victim->GetObject());
  EXPECT_FALSE(victim->IsDead()) << "a miss leaves the victim unharmed";
  knife->SetActive(false);
  knife->SetActive(true);
  knife->killChance = 1.0f;
  knife->OnContact(victim->GetObject());
  EXPECT_TRUE(victim->IsDead());
  knife->OnContact(bots[0]->GetObject());
  EXPECT_FALSE(bots[0]->IsDead()) << "never its own owner";
}

TEST_F(Fight, EveryDeathDecidesAtOnceTheLastBotWinsAndRaisesTheDifficulty) {
  NTFManager* level = Play();
  PastInvincibility();
  std::vector<NTFBot*> bots = Bots(level);
  for (size_t i = 0; i + 1 < bots.size(); ++i) {
    ASSERT_TRUE(bots[i]->Die());
    EXPECT_EQ(level->Result(), LevelResult::NotDecided);
  }
  ASSERT_TRUE(bots.back()->Damage(level->Player()->GetObject(), {0, 0, 5},
                                  bots.back()->GetTransform()->Position(), nullptr));
  EXPECT_EQ(level->Result(), LevelResult::Win);
  EXPECT_EQ(PlayerDataManager::GetNTFLevelDifficulty(), 1);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 1.0f));
  EXPECT_EQ(PlayerDataManager::GetSurvivorCount(), 1) << "the player alone, for the finale";
  for (const auto& [before, after] : std::vector<std::pair<int, int>>{{0, 1}, {9, 10}, {10, 0}})
    EXPECT_EQ(NTFManager::NextDifficulty(before), after);
}

TEST_F(Fight, ThePlayersDeathLosesAndALossWithTimeLeftCanBeRevivedOnTheSameClock) {
  NTFManager* level = Play();
  PastInvincibility();
  NTFPlayer* player = level->Player();
  const eng::Vec3 spot = player->GetTransform()->Position();
  ASSERT_TRUE(player->Die());
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 3.0f));
  EXPECT_TRUE(level->IsRevivable());
  const float clock = level->GameCountDownTime();
  Gm().Revive();
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
  NTFPlayer* again = level->Player();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, player);
  EXPECT_NEAR(again->GetTransform()->Position().x, spot.x, 0.2f);
  EXPECT_NEAR(again->GetTransform()->Position().z, spot.z, 0.2f);
  world_->Advance(0.5f, kFrame);
  EXPECT_NEAR(level->GameCountDownTime(), clock - 0.5f, 0.05f) << "the clock goes on where it was";
}

TEST_F(Fight, TheLastKillExactlyAtTimeOutDoesNotWinTheGuardsShootThePlayer) {
  NTFManager* level = Play();
  PastInvincibility();
  std::vector<NTFBot*> bots = Bots(level);
  for (size_t i = 0; i + 1 < bots.size(); ++i) ASSERT_TRUE(bots[i]->Die());
  level->InGameAction()->SetGameCountDownTime(0.0f);
  ASSERT_TRUE(bots.back()->Die());
  EXPECT_NE(level->Result(), LevelResult::Win);
  world_->Frame(kFrame);
  EXPECT_TRUE(level->Killer()->IsShooting() || level->Player()->IsDead()) << "the guards turn on the player";
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 4.0f));
  EXPECT_EQ(level->Result(), LevelResult::Lose);
}

TEST_F(Fight, TheSnapHandsTheLaterRegisteredHalfOfTheBotsToTheGuards) {
  struct Case {
    int bots;
    int shot;
  };
  for (const Case& c : {Case{10, 5}, Case{9, 5}, Case{1, 1}}) {
    std::vector<Character*> list;
    std::vector<std::unique_ptr<NTFBot>> owned;
    // Plain components outside a world: the selection only reads the list.
    for (int i = 0; i < c.bots; ++i) owned.push_back(std::make_unique<NTFBot>());
    for (auto& b : owned) list.push_back(b.get());
    auto player = std::make_unique<NTFPlayer>();
    list.push_back(player.get());
    const std::vector<NTFCharacter*> chosen = NTFSnap::Selection(list, player.get());
    ASSERT_EQ(static_cast<int>(chosen.size()), c.shot) << c.bots << " bots";
    for (NTFCharacter* s : chosen) {
      const auto at = std::find(list.begin(), list.end(), s) - list.begin();
      EXPECT_GE(at, c.bots - c.shot) << "from the later-registered bots";
    }
  }
}

TEST_F(Fight, TheSwapNeverDrawsFromAnEmptyRange) {
  EXPECT_EQ(NTFManager::SwapIndex(0), -1);
  EXPECT_EQ(NTFManager::SwapIndex(1), 0);
  EXPECT_EQ(NTFManager::SwapIndex(2), 0) << "two contestants: the other one";
  for (int i = 0; i < 50; ++i) {
    const int k = NTFManager::SwapIndex(5);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 4) << "never the last registered";
  }
  Open(SmallRoom(1));
  NTFManager* level = Load();
  ASSERT_EQ(level->Characters().size(), 2u);
  EXPECT_EQ(level->Characters().back(), level->Player()) << "the player goes last after the swap";
}

TEST_F(Fight, TheAutoplayBotFightsWithTheStickToAResult) {
  ExpectDirectorPlaysToAResult("fight");
}

}  // namespace
}  // namespace game::test
