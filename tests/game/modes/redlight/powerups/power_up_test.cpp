// The power-up offers before a red-light game: free until the game has been played, one per load, and
// what each does for the player; knives lying on the field.
#include <gtest/gtest.h>

#include "../hazard_world.h"
#include "../rlgl_session.h"
#include "autoplay/autoplay_input.h"
#include "characters/joystick_mover.h"
#include "content/redlight/rlgl_hazard_layouts.h"
#include "content/redlight/rlgl_hazards.h"
#include "content/redlight/rlgl_props.h"
#include "data/level_type.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/pool/pool.h"
#include "eng/ui/button.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "modes/redlight/powerups/knife.h"
#include "modes/redlight/powerups/rlgl_power_up.h"
#include "ui/ui_controller.h"
#include "ui/ui_lose.h"

namespace game::test {
namespace {

using Type = RLGLPowerUp::PowerUpType;

class PowerUpTest : public RedLightSession {
 protected:
  void SetUp() override {
    redlight::RegisterRedLightHazards();
    RedLightSession::SetUp();
  }
  /// A new game with nothing played yet (leaving a level marks its type played).
  void Fresh() {
    world_.reset();
    store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
    Open(SmallField());
  }
  /// Loads the level and waits in the preparation state, where the offers are shown.
  RLGLManager* Prepare() {
    Gm().LoadLevel();
    EXPECT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
    return RLGLManager::Instance();
  }
  RLGLPowerUp* Card(Type type) {
    for (RLGLPowerUp* card : world_->FindObjectsOfType<RLGLPowerUp>(true)) {
      if (card->powerUpType == type) return card;
    }
    return nullptr;
  }
  static eng::Object* VideoIcon(RLGLPowerUp* card) {
    return card->GetTransform()->GetChild(0)->GetChild(0)->GetChild(0)->GetObject();
  }
  static eng::Object* Panel(RLGLPowerUp* card) {
    return card->GetTransform()->Parent()->Parent()->GetObject();
  }
  /// Fires the doll's bullet at the player's chest from a few units ahead of it.
  void ShootAtPlayer(RLGLPlayer* player) {
    const eng::Vec3 chest = player->BodyBone()->Position();
    const eng::Vec3 from = chest + eng::Vec3(0, 0.3f, 5);
    eng::Pool::Current()->Spawn(redlight::BulletTemplate(), from,
                                eng::LookRotation(eng::Normalized(chest - from)));
    for (int i = 0; i < 30; ++i) world_->Frame(kFrame);
  }
};

TEST_F(PowerUpTest, FreeTheFirstTimeAndTakingOneHidesThemAll) {
  struct Case {
    Type type;
    const char* name;
  };
  for (const Case c :
       {Case{Type::Shield, "shield"}, Case{Type::Weapon, "knife"}, Case{Type::Speed, "speed"}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    GameManager::Stats().Upgrade(Stats::Type::Speed);
    RLGLManager* level = Prepare();
    RLGLPlayer* player = level->Player();
    ASSERT_NE(player, nullptr);
    const float base = player->Speed();
    RLGLPowerUp* card = Card(c.type);
    ASSERT_NE(card, nullptr);
    for (Type t : {Type::Shield, Type::Weapon, Type::Speed})
      EXPECT_FALSE(VideoIcon(Card(t))->ActiveSelf()) << "free";

    card->btnSelect->onClick.Invoke();

    EXPECT_FALSE(Panel(card)->ActiveSelf()) << "all three go";
    EXPECT_EQ(player->IsShieldActive(), c.type == Type::Shield);
    EXPECT_EQ(player->IsHoldingKnife(), c.type == Type::Weapon);
    if (c.type == Type::Weapon) {
      EXPECT_FALSE(player->CanKnifeBreak());
    }
    if (c.type == Type::Speed) {
      EXPECT_FLOAT_EQ(player->Speed(), base * 1.5f);
      EXPECT_FLOAT_EQ(player->joystickMover->Speed(), base * 1.5f) << "the upgrade bonus is not carried over";
    } else {
      EXPECT_FLOAT_EQ(player->Speed(), base);
    }
    eng::RectTransform* boom = level->dollExplosion.Get();
    ASSERT_NE(boom, nullptr);
    EXPECT_TRUE(boom->GetTransform()->GetChild(1)->GetObject()->ActiveSelf())
        << "the blow-up offer lights up";
  }
}

// The offers outlast the first touch of the stick (play starts behind them); NO THANKS sends them away
// and slides the extra-time and blow-up offers in.
TEST_F(PowerUpTest, OffersStayUntilNoThanksThenTheHelpsSlideIn) {
  RLGLManager* level = Prepare();
  RLGLPowerUp* card = Card(Type::Shield);
  ASSERT_NE(card, nullptr);
  autoplay::AutoplayInput finger;
  // The start-up splash goes first.
  ASSERT_TRUE(
      FramesUntil([&] { return autoplay::AutoplayInput::Tappable(level->btnNoThanks.Get()); }, 10.0f));
  finger.HoldStick({0.0f, 1.0f});
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 2.0f));
  finger.ReleaseStick();
  ASSERT_TRUE(FramesUntil([&] { return !finger.Busy(); }, 1.0f));
  EXPECT_TRUE(Panel(card)->ActiveSelf()) << "still offered after the first touch";
  eng::Button* time = level->btnTime.Get();
  ASSERT_NE(time, nullptr);
  auto* timeRect = time->GetObject()->GetComponent<eng::RectTransform>();
  EXPECT_GT(timeRect->AnchoredPosition().x, 100.0f) << "off screen until then";

  ASSERT_TRUE(FramesUntil([&] { return finger.TapButton(level->btnNoThanks.Get()); }, 2.0f));
  ASSERT_TRUE(FramesUntil([&] { return !Panel(card)->ActiveSelf(); }, 1.0f));
  ASSERT_TRUE(FramesUntil([&] { return timeRect->AnchoredPosition().x == 0.0f; }, 1.0f));
  EXPECT_EQ(level->dollExplosion->AnchoredPosition().x, 0.0f);
}

// Offers never taken go when the game ends, so the end screens can be pressed.
TEST_F(PowerUpTest, UntakenOffersGoWithTheEndOfTheGame) {
  RLGLManager* level = Prepare();
  RLGLPowerUp* card = Card(Type::Speed);
  ASSERT_NE(card, nullptr);
  Gm().StartCurrentLevel();
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
  level->EndGame(LevelResult::Lose);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 3.0f));
  EXPECT_FALSE(Panel(card)->ActiveSelf());
  EXPECT_TRUE(FramesUntil(
      [] { return autoplay::AutoplayInput::Tappable(UiController::Instance()->uiLose->btnRetry.Get()); },
      10.0f));
}

TEST_F(PowerUpTest, OnceTheGameHasBeenPlayedAPowerUpCostsAVideo) {
  // Marks the type as played without playing it, and does so before the level loads and the cards
  // are shown.
  PlayerDataManager::SetLevelAds(LevelType::RedLightGreenLight);
  RLGLManager* level = Prepare();
  RLGLPowerUp* card = Card(Type::Shield);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(VideoIcon(card)->ActiveSelf());
  card->btnSelect->onClick.Invoke();
  // No video was watched (adverts are off here): nothing is given.
  EXPECT_FALSE(level->Player()->IsShieldActive());
  EXPECT_TRUE(Panel(card)->ActiveSelf());
  card->Upgrade();  // the video's reward
  EXPECT_TRUE(level->Player()->IsShieldActive());
}

TEST_F(PowerUpTest, ShieldBlocksAShot) {
  // The bare round is the control: the same shot has to kill there, which shows that the shielded
  // player was really hit and not missed.
  for (const bool shielded : {true, false}) {
    SCOPED_TRACE(shielded ? "shielded" : "bare");
    Fresh();
    RLGLManager* level = Prepare();
    // Taken before the level starts, since the offers belong to the preparation state.
    if (shielded) Card(Type::Shield)->btnSelect->onClick.Invoke();
    Gm().StartCurrentLevel();
    ASSERT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
    for (int i = 0; i < 70; ++i) world_->Frame(kFrame);  // past the first second's invincibility
    // A reference, because the unshielded player's object may be gone after the shot.
    eng::Ref<RLGLPlayer> player(level->Player());
    ShootAtPlayer(player.Get());
    EXPECT_EQ(player && !player->IsDead(), shielded);
  }
}

TEST_F(PowerUpTest, UnbreakableKnifeStabsEveryoneItRunsInto) {
  RLGLManager* level = Prepare();
  Card(Type::Weapon)->btnSelect->onClick.Invoke();
  Gm().StartCurrentLevel();
  for (int i = 0; i < 70; ++i) world_->Frame(kFrame);
  // A handle: a player killed by its own knife is removed, and that must fail the test, not crash it.
  const eng::Ref<RLGLPlayer> player(level->Player());
  ASSERT_TRUE(player);
  std::vector<eng::Ref<RLGLBot>> victims;
  for (Character* c : level->Characters()) {
    if (auto* bot = dynamic_cast<RLGLBot*>(c); bot && victims.size() < 2) victims.emplace_back(bot);
  }
  ASSERT_EQ(victims.size(), 2u);
  for (const auto& victim : victims) {
    ASSERT_TRUE(player) << "the player died";
    player->Attack(victim.Get());
    for (int i = 0; i < 30; ++i) world_->Frame(kFrame);
    EXPECT_TRUE(!victim || victim->IsDead());
    ASSERT_TRUE(player) << "the player died";
    EXPECT_TRUE(player->IsHoldingKnife()) << "the knife does not break";
  }
}

// Uses the bare hazard world without a session, since picking up a knife needs only a bot, the
// ground and the pickups.
class KnifePickupTest : public HazardWorld {};

TEST_F(KnifePickupTest, TheFirstContestantToRunOverItTakesABreakableKnife) {
  Ground();
  world.BeginBuild();
  eng::Object* pickup = eng::Instantiate(redlight::KnifePickupTemplate(), {0, 0, 0}, eng::kIdentity);
  eng::Object* second = eng::Instantiate(redlight::KnifePickupTemplate(), {0, 0, 6}, eng::kIdentity);
  world.EndBuild();
  eng::Ref<eng::Object> first(pickup), next(second);
  RLGLBot* bot = Bot("Runner", {0, 0.1f, -5});
  Seconds(0.2f);
  // Moved straight onto the pickup, so the test does not depend on the bot running there by
  // itself.
  bot->GetTransform()->SetPosition({0, 0.1f, 0});
  Frames(3);
  EXPECT_TRUE(bot->IsHoldingKnife());
  // Unlike the knife from the power-up card, one found on the field can break.
  EXPECT_TRUE(bot->CanKnifeBreak());
  EXPECT_FALSE(first);
  bot->GetTransform()->SetPosition({0, 0.1f, 6});
  Frames(3);
  EXPECT_TRUE(next) << "a contestant with a knife leaves the next one lying";
}

}  // namespace
}  // namespace game::test
