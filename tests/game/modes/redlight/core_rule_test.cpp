// The rule a player lives by, played through the stick in a crowd: keep running into a red light in
// the doll's sight and the shot aimed at you lands within about a second; stop during the warning
// and the shots at the runners around you leave you standing.
#include <gtest/gtest.h>

#include "autoplay/autoplay_input.h"
#include "eng/core/time.h"
#include "eng/input/input_system.h"
#include "eng/platform/local_services.h"
#include "eng/ui/event_system.h"
#include "eng/ui/graphic.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_player.h"
#include "rlgl_session.h"
#include "services/ad_overlay_presenter.h"

namespace game::test {
namespace {

class CoreRule : public RedLightSession {
 protected:
  /// The shipped field's length and doll, with a crowd big enough to stand in the line of fire.
  static redlight::RedLightVariant CrowdedField() {
    redlight::RedLightVariant v = redlight::PlainField();
    v.name = "RedLight_Crowd";
    v.botCount = 40;
    return v;
  }
  void SetUp() override { Open(CrowdedField()); }

  /// Loads the level, starts it with the first push of the stick and runs forward until the first
  /// warning.
  RLGLManager* RunIntoTheFirstWarning() {
    Gm().LoadLevel();
    EXPECT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
    RLGLManager* level = RLGLManager::Instance();
    EXPECT_NE(level, nullptr);
    if (!level) return nullptr;
    EXPECT_TRUE(FramesUntil(
        [&] {
          // The start-of-level advert first, as a person would close it.
          eng::LocalServices* services = eng::LocalServices::Installed();
          auto* ad = services ? dynamic_cast<AdOverlayPresenter*>(services->ActivePresenter()) : nullptr;
          if (ad && ad->IsPresenting()) {
            hands_.TapButton(ad->CloseButton());
          } else if (StickUncovered()) {
            hands_.HoldStick({0.0f, 1.0f});
          }
          return In(GameState::IN_GAME);
        },
        8.0f))
        << "the first push of the stick starts the level";
    EXPECT_TRUE(FramesUntil([&] { return level->Action()->IsWarning(); }, 20.0f));
    return level;
  }

  /// Nothing (the loading cover, an advert) lies over the place the stick is pressed.
  static bool StickUncovered() {
    const eng::InputSystem* input = eng::InputSystem::Get();
    eng::EventSystem* events = eng::EventSystem::Current();
    if (!input || !events) return false;
    const eng::Vec2 window = input->WindowSize();
    const eng::Graphic* top = events->Raycast(
        {window.x * autoplay::AutoplayInput::kStickX, window.y * autoplay::AutoplayInput::kStickY});
    const eng::Joystick* stick = eng::Joystick::Find("Movement");
    return top && stick &&
           (top->GetObject() == stick->GetObject() || top->GetTransform()->IsChildOf(stick->GetTransform()));
  }

  autoplay::AutoplayInput hands_;
};

TEST_F(CoreRule, HoldingTheStickThroughRedInPlainSightIsShotWithinASecondOfBeingSeen) {
  RLGLManager* level = RunIntoTheFirstWarning();
  ASSERT_NE(level, nullptr);
  const eng::Ref<RLGLPlayer> player(level->Player());
  ASSERT_TRUE(player);
  EXPECT_GT(player->GetTransform()->Position().z, 5.0f) << "the stick ran the player up the field";
  ASSERT_TRUE(FramesUntil([&] { return level->Action()->IsRedLight(); }, 3.0f));
  Doll* doll = level->GetDoll();
  ASSERT_NE(doll, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return !player || doll->IsTargeted(player.Get()); }, 0.2f))
      << "seen running in the first red frames";
  const double seen = eng::Time::CurrentTime();
  ASSERT_TRUE(FramesUntil([&] { return !player || player->IsDead(); }, 1.2f))
      << "the shot aimed at a running player lands";
  EXPECT_LE(eng::Time::CurrentTime() - seen, 1.2);
  EXPECT_EQ(level->Result(), LevelResult::Lose);
}

TEST_F(CoreRule, StoppingDuringTheWarningSurvivesTheShotsAtTheCrowd) {
  RLGLManager* level = RunIntoTheFirstWarning();
  ASSERT_NE(level, nullptr);
  const eng::Ref<RLGLPlayer> player(level->Player());
  ASSERT_TRUE(player);
  hands_.ReleaseStick();
  const int aliveAtWarning = static_cast<int>(level->Characters().size());
  ASSERT_TRUE(FramesUntil([&] { return level->Action()->IsRedLight(); }, 3.0f));
  ASSERT_TRUE(FramesUntil([&] { return !level->Action()->IsRedLight(); }, 15.0f)) << "the red light ends";
  ASSERT_TRUE(player) << "a still player is not shot, not even by the shots at the runners near it";
  EXPECT_FALSE(player->IsDead());
  EXPECT_LT(static_cast<int>(level->Characters().size()), aliveAtWarning)
      << "the doll did shoot the runners of the crowd meanwhile";
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
}

// The keys run the player as the stick does, and the stick stays out of the way until a finger comes.
TEST_F(CoreRule, TheKeysRunThePlayerWithTheStickHidden) {
  Gm().LoadLevel();
  ASSERT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
  ASSERT_TRUE(FramesUntil([] { return StickUncovered(); }, 8.0f));
  eng::Joystick* stick = eng::Joystick::Find("Movement");
  const eng::Ref<RLGLPlayer> player(RLGLManager::Instance()->Player());
  const float startZ = player->GetTransform()->Position().z;
  eng::ScriptedInput& keys = eng::InputSystem::Get()->UseScripted();
  keys.KeyDown(eng::KeyCode::W);
  world_->Advance(1.0f, kFrame);
  EXPECT_TRUE(In(GameState::IN_GAME)) << "the keys start the level";
  EXPECT_GT(player->GetTransform()->Position().z, startZ + 1.0f);
  EXPECT_FALSE(stick->Background()->GetObject()->ActiveSelf()) << "no knob over the player";
  keys.KeyUp(eng::KeyCode::W);
  world_->Frame(kFrame);
  world_->Frame(kFrame);
  EXPECT_FALSE(stick->Background()->GetObject()->ActiveSelf()) << "idle, the stick waits for a finger";
  hands_.HoldStick({1.0f, 0.0f});
  world_->Advance(0.2f, kFrame);
  EXPECT_TRUE(stick->Background()->GetObject()->ActiveSelf()) << "up under the finger";
  EXPECT_GT(stick->Horizontal(), 0.9f);
}

}  // namespace
}  // namespace game::test
