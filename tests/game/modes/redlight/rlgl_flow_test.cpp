// The red-light level in the game's flow: winning across the line, the rank bonus on the win screen,
// the revive at the death point, and the extra-time offer.
#include "modes/redlight/rlgl_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/redlight/rlgl_hazards.h"
#include "content/redlight/rlgl_props.h"
#include "data/player_data_manager.h"
#include "eng/core/time.h"
#include "eng/pool/pool.h"
#include "eng/ui/button.h"
#include "eng/ui/graphic.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/redlight/revive_spot.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_player.h"
#include "modes/redlight/rlgl_ui_win.h"
#include "rlgl_fixture.h"
#include "rlgl_session.h"
#include "ui/ui_controller.h"
#include "ui/ui_lose.h"

namespace game::test {
namespace {

using eng::Vec3;

// An empty subclass, so these tests get a suite name of their own. SetUp has already opened the
// six-bot field before each body runs, but no level exists until Play() loads one.
class RedLightLevel : public RedLightSession {};

TEST_F(RedLightLevel, CrossingTheLineWinsAtOnceAndShortensTheWarningFromThenOn) {
  RLGLManager* level = Play();
  ASSERT_NE(level, nullptr);
  RLGLPlayer* player = level->Player();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(level->Characters().back(), player) << "the shuffle puts the player last";
  // Read before the win, because the stored difficulty that the win changes is what shortens the
  // warning on the next load.
  EXPECT_NEAR(level->Action()->PrepareRedLightTime(), 0.8f, 1e-4f);
  // One unit past the line, so a single frame is enough for the level to see the crossing and
  // decide the result.
  player->GetTransform()->SetPosition({0, 0.1f, level->FinishLineZ() + 1.0f});
  world_->Frame(kFrame);
  EXPECT_EQ(level->Result(), LevelResult::Win);
  EXPECT_EQ(PlayerDataManager::GetRLGLLevelDifficulty(), 3);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 0.6f));
  // The next load of a red-light field warns for a quarter of a second only.
  Gm().LoadLobby();
  ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
  // The first level went away with its scene when the lobby loaded, so the shorter warning has to
  // be read through the pointer this second Play() returns.
  RLGLManager* next = Play();
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(next->Action()->PrepareRedLightTime(), 0.25f, 1e-4f);
}

TEST_F(RedLightLevel, ARevivedPlayerComesBackWhereTheLastOneDiedOnTheSameClock) {
  RLGLManager* level = Play();
  RLGLPlayer* first = level->Player();
  // Taken while the player is alive: a raw pointer could not tell later that the object is gone,
  // whereas the reference turns false.
  const eng::Ref<RLGLPlayer> firstRef(first);
  // Waits out the invincible first second before the kill.
  world_->Advance(1.2f, kFrame);
  const Vec3 spot{3.0f, 0.1f, 9.0f};
  first->GetTransform()->SetPosition(spot);
  ASSERT_TRUE(first->Die());
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 3.5f));
  EXPECT_TRUE(level->IsRevivable());
  // No part of a light banner is left over the lose screen; the revive brings them back.
  const auto bannerGraphics = [&](bool enabled) {
    // Counts the graphics under both banners, inactive objects included, whose enabled flag equals
    // the argument. Calls with false and true therefore split the same set in two.
    int count = 0;
    for (eng::UIImage* banner : {level->imgGreenLight.Get(), level->imgRedLight.Get()}) {
      // A missing banner adds nothing to either count.
      if (!banner) continue;
      for (eng::Graphic* g : banner->GetObject()->GetComponentsInChildren<eng::Graphic>(true))
        count += g->Enabled() == enabled;
    }
    return count;
  };
  // Checked first, since the zero below would also come out if no graphics were found at all.
  ASSERT_GT(bannerGraphics(false), 2) << "banner, lamp and label";
  EXPECT_EQ(bannerGraphics(true), 0);
  const float clockAtRevive = level->Action()->GameCountDownTime();
  Gm().Revive();
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 0.5f));
  world_->Advance(0.2f, kFrame);
  // The revive makes a new player object, so the level has to be asked again; `first` must not be
  // used from here on.
  RLGLPlayer* second = level->Player();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(firstRef) << "the one that died is gone";
  EXPECT_NEAR(second->GetTransform()->Position().x, spot.x, 0.05f);
  EXPECT_NEAR(second->GetTransform()->Position().z, spot.z, 0.05f);
  EXPECT_TRUE(second->IsInvincible());
  EXPECT_EQ(second->GetObject()->GetScene(), level->GetObject()->GetScene());
  // Together the two bounds show that the old clock resumed. One restarted at the field's 45
  // seconds would be above the value read on the lose screen, and one that had kept losing time
  // would fall more than half a second below it.
  EXPECT_LT(level->Action()->GameCountDownTime(), clockAtRevive);
  EXPECT_GT(level->Action()->GameCountDownTime(), clockAtRevive - 0.5f) << "the clock goes on, not over";
  EXPECT_EQ(bannerGraphics(false), 0);
}

// A paid revive is usable: the new player stands clear of the trap that killed the last one and
// lives on while it stands still there.
struct ReviveHazardCase {
  const char* name;
  // Builds the trap under `parent`; `at` is the death point, and each case chooses its own offset
  // from it.
  std::function<void(eng::Object& parent, const Vec3& at)> build;
};

class ReviveBesideAHazard : public RedLightSession, public ::testing::WithParamInterface<ReviveHazardCase> {};

TEST_P(ReviveBesideAHazard, PutsThePlayerOnTheNearestClearGroundAndItLivesThere) {
  RLGLManager* level = Play();
  RLGLPlayer* first = level->Player();
  world_->Advance(1.2f, kFrame);
  const Vec3 spot{2.0f, 0.1f, 12.0f};
  eng::Object* hazards = level->GetObject()->GetScene()->CreateObject("Hazards");
  // The trap stands before the player dies, so the revive has to find its place with the hazard
  // already on the field.
  GetParam().build(*hazards, spot);
  first->GetTransform()->SetPosition(spot);
  // No frame runs between the move and this call, so the death happens exactly at `spot` and does
  // not depend on the trap's timing.
  ASSERT_TRUE(first->Die());
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 3.5f));
  Gm().Revive();
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 0.5f));
  const eng::Ref<RLGLPlayer> second(level->Player());
  ASSERT_TRUE(second);
  const Vec3 at = second->GetTransform()->Position();
  // Checks the whole list of areas, so a revive that left one hazard only to land in another would
  // fail too.
  for (const HazardArea& area : FieldHazardAreas()) EXPECT_FALSE(area.Contains(at)) << GetParam().name;
  // Heights are zeroed so that only the distance along the ground counts.
  EXPECT_LT(eng::Distance(Vec3(at.x, 0, at.z), Vec3(spot.x, 0, spot.z)), 8.0f) << "near where it died";
  EXPECT_LT(at.z, level->FinishLineZ());
  // Standing still for longer than its invincible second, away from the doll's shots.
  level->GetDoll()->GetObject()->SetActive(false);
  world_->Advance(4.0f, kFrame);
  // The reference is tested first because a dead player's object may already have been removed.
  EXPECT_TRUE(second && !second->IsDead()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Traps, ReviveBesideAHazard,
                         ::testing::Values(ReviveHazardCase{"saw",
                                                            [](eng::Object& p, const Vec3& at) {
                                                              // Centred on x 0 at the depth of the death, while
                                                              // the player died at x 2.
                                                              redlight::BuildSaw(p, {0, 0, at.z}, 6.0f, 3.0f);
                                                            }},
                                           ReviveHazardCase{"spikes",
                                                            [](eng::Object& p, const Vec3& at) {
                                                              redlight::BuildSpikePlate(p, {at.x, 0, at.z});
                                                            }},
                                           ReviveHazardCase{
                                               "spinner",
                                               [](eng::Object& p, const Vec3& at) {
                                                 // One unit to the side: with the death at x 2 the
                                                 // spinner is centred on x 3.
                                                 redlight::BuildSpinner(p, {at.x + 1.0f, 0, at.z}, 120.0f);
                                               }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lose screen tells why: the fatal moment slows down for an instant, then the usual end follows.
struct DeathCase {
  const char* name;
  // Only sets the cause going; the death itself comes in the frames the test runs afterwards.
  std::function<void(RLGLManager& level, RLGLPlayer& player)> kill;
  const char* caption;
};

class DeathCaptions : public RedLightSession, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathCaptions, TheLoseScreenSaysWhatKilledThePlayerAfterABriefSlowMotion) {
  RLGLManager* level = Play();
  const eng::Ref<RLGLPlayer> player(level->Player());
  world_->Advance(1.2f, kFrame);  // past the first second's invincibility
  GetParam().kill(*level, *player);
  // Either sign of death ends the wait, because the object may be removed before IsDead() can be
  // read from it.
  ASSERT_TRUE(FramesUntil([&] { return !player || player->IsDead(); }, 3.0f)) << GetParam().name;
  world_->Frame(kFrame);
  EXPECT_LT(eng::Time::TimeScale(), 1.0f) << "slow motion";
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 4.0f));
  // The time scale is global, so it has to be back at 1 once the end screen is up.
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
  UiLose* lose = UiController::Instance()->uiLose.Get();
  ASSERT_TRUE(lose->IsShow());
  EXPECT_EQ(lose->txtCause->GetText(), GetParam().caption);
  EXPECT_TRUE(lose->objCause->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DeathCaptions,
    ::testing::Values(
        DeathCase{"shot",
                  [](RLGLManager&, RLGLPlayer& p) {
                    // Six units ahead of the player and 1.5 above its origin; the half turn below
                    // sends the bullet back towards it. Spawning it directly keeps the case
                    // independent of the doll's timing.
                    const Vec3 at = p.GetTransform()->Position() + Vec3(0, 1.5f, 6);
                    eng::Pool::Current()->Spawn(redlight::BulletTemplate(), at, eng::Euler(0, 180, 0));
                  },
                  "MOVED ON RED"},
        DeathCase{"saw",
                  [](RLGLManager& level, RLGLPlayer& p) {
                    eng::Object* parent = level.GetObject()->GetScene()->CreateObject("Hazards");
                    redlight::BuildSaw(*parent, p.GetTransform()->Position(), 0.5f, 3.0f);
                  },
                  "SAW"},
        DeathCase{"time",
                  [](RLGLManager& level, RLGLPlayer&) { level.Action()->SetGameCountDownTime(0.05f); },
                  "TIME UP"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RedLightLevel, NoReviveWithThreeSecondsOrLessLeft) {
  RLGLManager* level = Play();
  // Starts just above the limit: a tenth of a second later 3.05 has become about 2.95 and the
  // revive is refused.
  level->Action()->SetGameCountDownTime(3.05f);
  EXPECT_TRUE(level->IsRevivable());
  world_->Advance(0.1f, kFrame);
  EXPECT_FALSE(level->IsRevivable());
}

TEST_F(RedLightLevel, ExtraTimeAddsTheRuleTimeOnceAndRearmsTheClock) {
  RLGLManager* level = Play();
  level->Action()->SetGameCountDownTime(5.0f);
  world_->Frame(kFrame);  // white with the fast ticking first,
  world_->Frame(kFrame);  // then red with the faster one
  eng::Text* clock = level->txtTimeUGUI.Get();
  ASSERT_NE(clock, nullptr);
  EXPECT_NE(clock->GetColor(), eng::Color::White()) << "red under ten seconds";
  // Kept before the click, because the grant doubles the value the rule returns.
  const float rule = level->Rule().GameTime();
  level->OnClickBtnTime();  // free: the game was never played before
  // The two frames run above have already come off the clock. With the field's 45 seconds this
  // gives 5 + 45, less two frames.
  EXPECT_NEAR(level->Action()->GameCountDownTime(), 5.0f - 2 * kFrame + rule, 1e-3f);
  EXPECT_FLOAT_EQ(level->Rule().GameTime(), 2 * rule);
  EXPECT_EQ(clock->GetColor(), eng::Color::White());
  EXPECT_FALSE(level->btnTime->Interactable());
  // Called directly, past the disabled button, to show that the grant itself refuses a second
  // time. Another grant would bring the rule to three times its first value.
  level->GrantExtraTime();
  EXPECT_FLOAT_EQ(level->Rule().GameTime(), 2 * rule) << "once per load";
}

TEST_F(RedLightLevel, AloneThePlayerKeepsItsStartingPlace) {
  // Replaces the six-bot field that SetUp opened, and has to come before Play().
  Open(SmallField(0));
  RLGLManager* level = Play();
  ASSERT_EQ(level->Characters().size(), 1u);
  EXPECT_NEAR(level->Player()->GetTransform()->Position().z, -1.0f, 0.3f)
      << "the first slot of the start grid";
}

// [SECTION] The rank bonus
struct RankCase {
  // Also the expected Rank(), which counts from zero; the label shows one more.
  int aheadOfThePlayer;
  int gold;
};

// Uses the light field without a game controller, since only the order of finishing and the win
// screen matter here.
class RankBonus : public RedLightField, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankBonus, AddsTenPercentPerPlaceUnderEleventh) {
  std::vector<ProbeBot*> others;
  ProbePlayer* player = nullptr;
  // Contestants are made inside the callback so that they wake, and register, together with the
  // level.
  MakeLevel([&] {
    for (int i = 0; i < 12; ++i) others.push_back(AddContestant({-10.0f + static_cast<float>(i), 0.1f, 0}));
    player = AddContestant<ProbePlayer>({5, 0.1f, 0}, "Player");
  });
  // The order of these calls is the order of finishing, so the bots ahead must be marked before
  // the player. At most 11 of the 12 bots are used, which keeps the index in range.
  for (int i = 0; i < GetParam().aheadOfThePlayer; ++i) others[static_cast<size_t>(i)]->SetIsSafe(true);
  player->SetIsSafe(true);
  auto* win = scene_->CreateObject("Win")->AddComponent<RLGLUiWin>();
  win->txtRank = scene_->CreateObject("Rank")->AddComponent<eng::Text>();
  win->Init(100);
  EXPECT_EQ(win->Rank(), GetParam().aheadOfThePlayer);
  // From a base of 100, each place under the eleventh adds 10: rank 0 gives 200, rank 4 gives 160
  // and rank 9 gives 110.
  EXPECT_EQ(win->Gold(), GetParam().gold);
  EXPECT_EQ(win->txtRank->GetText(), "TOP #" + std::to_string(GetParam().aheadOfThePlayer + 1));
}

// Ranks 9 and 10 sit on both sides of the point where the bonus ends. Rank 11 shows that it stops
// at zero: carried on, the same formula would give 90.
INSTANTIATE_TEST_SUITE_P(Places, RankBonus,
                         ::testing::Values(RankCase{0, 200}, RankCase{4, 160}, RankCase{9, 110},
                                           RankCase{10, 100}, RankCase{11, 100}));

}  // namespace
}  // namespace game::test
