// The night-time fight in the game's flow.
#include "modes/fight/ntf_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/autoplay_input.h"
#include "characters/i_damagable.h"
#include "characters/nav_mesh_mover.h"
#include "content/fight/loose_things.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/transform.h"
#include "eng/nav/nav_mesh_agent.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/ui/button.h"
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
  // The loose things the dormitory was built with.
  std::vector<eng::Rigidbody*> LooseBodies(NTFManager* level, const std::string& name) {
    std::vector<eng::Rigidbody*> bodies;
    eng::Object* room = level->GetObject()->GetScene()->FindRoot("Dormitory");
    for (int i = 0; i < room->GetTransform()->ChildCount(); ++i) {
      eng::Object* o = room->GetTransform()->GetChild(i)->GetObject();
      if (o->Name() == name) bodies.push_back(o->GetComponent<eng::Rigidbody>());
    }
    return bodies;
  }
  // The impulse of a kick along `direction` as the velocity it gives a body of `mass`.
  static eng::Vec3 KickVelocity(const eng::Vec3& direction, float mass) {
    return (direction * 10.0f + eng::vec3::kUp * 5.0f) / mass;
  }
  // Frames until `body` is suddenly moving (a kick), at most `limit` seconds; its velocity then.
  std::optional<eng::Vec3> RunUntilKicked(eng::Rigidbody* body, float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      world_->Frame(kFrame);
      if (eng::Length(body->Velocity()) > 1.0f) return body->Velocity();
    }
    return std::nullopt;
  }
  // As a person plays: past the splash screen the level loads, the power-up offer is closed without
  // taking one, and the stick's first move will start the fight. The player is shielded, as the bots
  // may wander by. None when the offer never came up.
  NTFManager* LoadAndDeclinePowerUp() {
    world_->Advance(5.5f, kFrame);
    NTFManager* level = Load();
    level->Player()->ActivateShield(true);
    bool closed = false;
    for (float t = 0; t < 2.0f && !closed; t += kFrame) {
      closed = input_.TapButton(level->btnClosePowerUp.Get());
      world_->Frame(kFrame);
    }
    if (!closed) return nullptr;
    world_->Advance(0.2f, kFrame);
    return level;
  }
  autoplay::AutoplayInput input_;
};

// The solid furniture of the room as floor rectangles: every static box named `name`.
struct Footprint {
  eng::Vec3 center;
  eng::Vec3 half;
  // How far `p` lies inside the footprint grown by `margin` on every side (> 0 inside), in the XZ plane.
  float Depth(const eng::Vec3& p, float margin) const {
    return std::min(half.x + margin - std::abs(p.x - center.x), half.z + margin - std::abs(p.z - center.z));
  }
};
std::vector<Footprint> Footprints(NTFManager* level, const std::string& name) {
  std::vector<Footprint> out;
  level->GetObject()->GetScene()->ForEachObject([&](eng::Object& o) {
    if (o.Name() != name) return;
    if (const auto* box = o.GetComponent<eng::BoxCollider>()) {
      out.push_back({o.GetTransform()->Position() + box->Center(), box->Size() * 0.5f});
    }
  });
  return out;
}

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

TEST_F(Fight, ThePlayerWalkingIntoALaundryBasketKicksItAlongTheWalkAndUp) {
  Open(SmallRoom(2));
  NTFManager* level = LoadAndDeclinePowerUp();
  ASSERT_NE(level, nullptr) << "the power-up offer comes up first";
  NTFPlayer* player = level->Player();
  const std::vector<eng::Rigidbody*> baskets = LooseBodies(level, "LaundryBasket");
  ASSERT_FALSE(baskets.empty()) << "the dormitory has laundry baskets standing about";
  eng::Rigidbody* basket = baskets[0];
  EXPECT_EQ(basket->GetObject()->Layer(), layers::kObjects);
  EXPECT_FLOAT_EQ(basket->Mass(), fight::kLaundryBasketMass);
  // Two metres to its left, walking right with the stick.
  player->GetTransform()->SetPosition(basket->Position() + eng::Vec3(-2.0f, 0.1f, 0.0f));
  input_.HoldStick({1.0f, 0.0f});
  const std::optional<eng::Vec3> kicked = RunUntilKicked(basket, 2.0f);
  EXPECT_TRUE(In(GameState::IN_GAME));
  input_.ReleaseStick();
  ASSERT_TRUE(kicked.has_value()) << "walked into it without kicking it";
  const eng::Vec3 expected = KickVelocity({1, 0, 0}, fight::kLaundryBasketMass);
  EXPECT_NEAR(kicked->x, expected.x, 0.1f);
  EXPECT_NEAR(kicked->y, expected.y, 0.1f);
  EXPECT_NEAR(kicked->z, expected.z, 0.1f);
  world_->Advance(1.5f, kFrame);
  EXPECT_GT(basket->Position().x, player->GetTransform()->Position().x) << "it flew on ahead";
}

TEST_F(Fight, ABotCarriedByItsAgentKicksWhatItWalksInto) {
  Open(SmallRoom(3));
  NTFManager* level = Play();
  PastInvincibility();
  level->Player()->ActivateShield(true);
  const std::vector<eng::Rigidbody*> stools = LooseBodies(level, "Stool");
  ASSERT_FALSE(stools.empty());
  eng::Rigidbody* stool = stools[0];
  NTFBot* bot = Bots(level)[0];
  const eng::Vec3 from = stool->Position() + eng::Vec3(0.0f, 0.0f, -3.0f);
  bot->GetTransform()->SetPosition(from);
  bot->navMeshAgent->SetDestination(stool->Position() + eng::Vec3(0.0f, 0.0f, 4.0f));
  const std::optional<eng::Vec3> kicked = RunUntilKicked(stool, 3.0f);
  ASSERT_TRUE(kicked.has_value()) << "the bot walked through it";
  const eng::Vec3 expected = KickVelocity({0, 0, 1}, fight::kStoolMass);
  EXPECT_NEAR(kicked->y, expected.y, 0.1f);
  EXPECT_NEAR(eng::Length(eng::Vec3(kicked->x, 0, kicked->z)), expected.z, 0.1f);
  EXPECT_GT(kicked->z, 0.95f * expected.z) << "along the bot's walk";
}

TEST_F(Fight, OnlyDynamicBodiesOnTheKickLayersAreKickedNeverACorpse) {
  NTFManager* level = Play();
  PastInvincibility();
  NTFPlayer* player = level->Player();
  std::vector<NTFBot*> bots = Bots(level);
  ASSERT_TRUE(bots[0]->Die());
  const std::vector<eng::Rigidbody*> corpse = bots[0]->Rigidbodies();
  ASSERT_FALSE(corpse.empty());
  const std::vector<eng::Rigidbody*> stools = LooseBodies(level, "Stool");
  ASSERT_GE(stools.size(), 3u);
  stools[1]->SetIsKinematic(true);
  // The corpses' layer, outside the fight's kick layers (it is red light's loose-object layer).
  stools[2]->GetObject()->SetLayer(NTFCharacter::kRagdollLayerDead);
  struct Case {
    const char* what;
    eng::Rigidbody* body;
    bool kicked;
  };
  for (const Case& c : {Case{"a stool", stools[0], true}, Case{"a kinematic stool", stools[1], false},
                        Case{"a stool on the corpse layer", stools[2], false},
                        Case{"a corpse lying where it fell", corpse[0], false}}) {
    eng::Collider* collider = c.body->GetObject()->GetComponent<eng::Collider>();
    ASSERT_NE(collider, nullptr) << c.what;
    const eng::Vec3 before = c.body->Velocity();
    const eng::Vec3 walk = eng::Normalized(eng::Vec3(1, 0, 1));
    player->OnControllerColliderHit({player->Controller(), collider, c.body->Position(), -walk, walk, 0.1f});
    const eng::Vec3 change = c.body->Velocity() - before;
    if (c.kicked) {
      const eng::Vec3 expected = KickVelocity(walk, c.body->Mass());
      EXPECT_NEAR(eng::Length(change - expected), 0.0f, 1e-3f) << c.what;
    } else {
      EXPECT_NEAR(eng::Length(change), 0.0f, 1e-4f) << c.what;
    }
  }
}

TEST_F(Fight, WanderingBotsKeepOutOfTheBedsTheLockersAndTheWalls) {
  for (fight::FightVariant room : {fight::Dormitory(), fight::BigDormitory()}) {
    SCOPED_TRACE(room.name);
    room.botCount = 14;
    Open(room);
    NTFManager* level = Play();
    level->Player()->ActivateShield(true);
    for (Character* c : level->Characters()) static_cast<NTFCharacter*>(c)->CanAttack = false;
    std::vector<Footprint> solid = Footprints(level, "BunkBed");
    const size_t beds = solid.size();
    ASSERT_GE(beds, 10u);
    for (const Footprint& f : Footprints(level, "Locker")) solid.push_back(f);
    ASSERT_GT(solid.size(), beds);
    // Inside the walls, the room is the floor less a bot's girth all round.
    const Footprint walls{{0, 0, 0}, {room.width * 0.5f, 0, room.depth * 0.5f}};
    const std::vector<NTFBot*> bots = Bots(level);
    // A bot keeps its girth from the furniture, less what the mesh's cells and simplified edges take.
    const float clearance = 0.1f;
    int inside = 0;
    int outside = 0;
    float deepest = -1e9f;
    for (float t = 0; t < 30.0f; t += kFrame) {
      world_->Frame(kFrame);
      for (NTFBot* bot : bots) {
        const eng::Vec3 p = bot->GetTransform()->Position();
        if (walls.Depth(p, -0.3f) < 0.0f) ++outside;
        for (const Footprint& f : solid) {
          const float depth = f.Depth(p, clearance);
          if (depth > 0.0f) ++inside;
          deepest = std::max(deepest, depth);
        }
      }
    }
    EXPECT_EQ(inside, 0) << "bot frames within " << clearance << " m of furniture, the nearest "
                         << clearance - deepest << " m from it";
    EXPECT_EQ(outside, 0) << "bot frames within 0.3 m of a wall";
  }
}

TEST_F(Fight, ThePlayerStopsAtABedsSideAndABotSentAcrossItWalksAroundIt) {
  NTFManager* level = LoadAndDeclinePowerUp();
  ASSERT_NE(level, nullptr) << "the power-up offer comes up first";
  NTFPlayer* player = level->Player();
  const std::vector<Footprint> beds = Footprints(level, "BunkBed");
  ASSERT_FALSE(beds.empty());
  // A bed in the middle of its row; it lies along z, so the straight line from one walkway beside the
  // row to the other runs through it end to end.
  const Footprint bed = beds[1];
  const eng::Vec3 near = eng::Vec3(bed.center.x, 0.05f, bed.center.z - bed.half.z - 1.5f);
  const eng::Vec3 far = eng::Vec3(bed.center.x, 0.05f, bed.center.z + bed.half.z + 1.5f);
  // The player, with the stick, straight at the bed (the first move starts the fight): its controller
  // stops it at the bed's end.
  player->GetTransform()->SetPosition(near + eng::Vec3(0, 0.07f, 0));
  input_.HoldStick({0.0f, 1.0f});
  float playerDeepest = -1e9f;
  for (float t = 0; t < 2.0f; t += kFrame) {
    world_->Frame(kFrame);
    playerDeepest = std::max(playerDeepest, bed.Depth(player->GetTransform()->Position(), 0.0f));
  }
  input_.ReleaseStick();
  ASSERT_TRUE(In(GameState::IN_GAME));
  EXPECT_GT(player->GetTransform()->Position().z - near.z, 0.8f) << "the stick walked the player to the bed";
  EXPECT_LE(playerDeepest, 0.0f) << "the player walked into the bed";
  // A bot sent from that end to the other goes round the bed, never nearer than 0.2 m, and arrives.
  for (Character* c : level->Characters()) static_cast<NTFCharacter*>(c)->CanAttack = false;
  player->GetTransform()->SetPosition(near + eng::Vec3(6.0f, 0.07f, 0));
  NTFBot* bot = Bots(level)[0];
  bot->GetTransform()->SetPosition(near);
  world_->Frame(kFrame);
  bot->navMeshAgent->SetDestination(far);
  float deepest = -1e9f;
  const bool arrived = FramesUntil(
      [&] {
        deepest = std::max(deepest, bed.Depth(bot->GetTransform()->Position(), 0.2f));
        return eng::Distance(bot->GetTransform()->Position(), far) < 0.6f;
      },
      8.0f);
  EXPECT_TRUE(arrived) << "the bot stopped at " << bot->GetTransform()->Position().x << ", "
                       << bot->GetTransform()->Position().z;
  EXPECT_LE(deepest, 0.0f) << "the bot came within 0.2 m of the bed, or into it";
}

TEST_F(Fight, TheAutoplayBotFightsWithTheStickToAResult) {
  ExpectDirectorPlaysToAResult("fight");
}

}  // namespace
}  // namespace game::test
