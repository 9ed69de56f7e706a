// Blowing the doll up: a one-use offer; the ring of mines, the doll thrown as a rag doll, the level
// going on without it on a green light.
#include <gtest/gtest.h>

#include "../rlgl_session.h"
#include "characters/ragdoll_controller.h"
#include "content/redlight/rlgl_hazard_layouts.h"
#include "eng/physics/rigidbody.h"
#include "eng/ui/button.h"
#include "eng/ui/ui_image.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/powerups/doll_hit_ground_listener.h"
#include "modes/redlight/powerups/mine.h"
#include "modes/redlight/powerups/rlgl_doll_explosion.h"

namespace game::test {
namespace {

// Plays a real red-light session with the hazards registered, so the click, the mines, the doll
// and the level controller act on each other as in the game. The tests drive it frame by frame and
// read the outcome from the scene.
class DollBlowUpTest : public RedLightSession {
 protected:
  void SetUp() override {
    redlight::RegisterRedLightHazards();
    RedLightSession::SetUp();
  }
  void Run(float seconds) {
    // Steps whole frames, so the time run can exceed `seconds` by up to one frame.
    for (float t = 0; t < seconds; t += kFrame) world_->Frame(kFrame);
  }
  RLGLDollExplosion* Offer() {
    auto offers = world_->FindObjectsOfType<RLGLDollExplosion>(true);
    return offers.empty() ? nullptr : offers.front();
  }
};

TEST_F(DollBlowUpTest, DuringARedLightTheDollGoesUpAndTheLightStaysGreenForGood) {
  redlight::RedLightVariant v = SmallField();
  v.gameTime = 120.0f;  // no time-out kills while we watch
  Open(v);
  RLGLManager* level = Play();
  ASSERT_NE(level, nullptr);
  // The loop ends at the first red frame or after 30 s; the assertion below tells the two apart.
  for (float t = 0; t < 30.0f && !level->IsRedLight(); t += kFrame) world_->Frame(kFrame);
  ASSERT_TRUE(level->IsRedLight());
  // The reference is to the object, not to the Doll component, because the component goes while
  // the model has to stay.
  eng::Ref<eng::Object> doll(level->GetDoll()->GetObject());
  auto* rig = doll->GetTransform()->GetChild(0)->GetObject()->GetComponent<RagdollController>();
  ASSERT_NE(rig, nullptr);
  eng::Ref<eng::Rigidbody> hip(rig->Hip());
  const float restY = hip->Position().y;
  RLGLDollExplosion* offer = Offer();
  ASSERT_NE(offer, nullptr);

  offer->OnClick();
  world_->Frame(kFrame);
  world_->Frame(kFrame);

  EXPECT_EQ(level->GetDoll(), nullptr) << "the doll component is gone";
  ASSERT_TRUE(doll) << "the model stays";
  EXPECT_FALSE(level->IsRedLight()) << "green at once";
  EXPECT_EQ(doll->Layer(), RLGLDollExplosion::kBlownDollLayer);
  const auto mines = world_->FindObjectsOfType<Mine>();
  ASSERT_FALSE(mines.empty());
  for (Mine* m : mines) EXPECT_TRUE(m->IsExploding());
  // A kinematic hip is not moved by forces, so the rag doll has not been let go yet.
  EXPECT_TRUE(hip->IsKinematic()) << "still standing while the fuse burns";
  EXPECT_FALSE(offer->GetObject()->GetComponent<eng::UIImage>()->Enabled());

  Run(1.0f);  // shots already in the air land
  // Counted only after this first second, so kills by bullets fired before the click do not spoil
  // the comparison at the end.
  const size_t alive = level->Characters().size();
  Run(1.2f);  // the mines go off: the doll is thrown
  EXPECT_FALSE(hip->IsKinematic());
  // The peak is followed frame by frame because the body comes down again; its last position alone
  // would not show the throw.
  float highest = hip->Position().y;
  for (float t = 0; t < 1.0f; t += kFrame) {
    world_->Frame(kFrame);
    highest = std::max(highest, hip->Position().y);
  }
  EXPECT_GT(highest, restY + 2.0f);
  EXPECT_EQ(hip->GetObject()->Layer(), RLGLDollExplosion::kObstacleLayer) << "3 s on, it lies as an obstacle";

  // With the 3.2 s already run this makes more than 11 s since the click, and the 120 s game time
  // leaves room for it even after a 30 s wait for red.
  Run(8.0f);
  EXPECT_FALSE(level->IsRedLight());
  EXPECT_EQ(level->Characters().size(), alive) << "nobody queued is shot any more";
  auto* listener = doll->GetComponentInChildren<DollHitGroundListener>(true);
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(listener->IsPlayed()) << "the landing was heard";
}

TEST_F(DollBlowUpTest, TheOfferWorksOnce) {
  RLGLManager* level = Play();
  RLGLDollExplosion* offer = Offer();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->GetTransform()->GetChild(0)->GetObject()->ActiveSelf()) << "free the first time";
  offer->GetObject()->GetComponent<eng::Button>()->onClick.Invoke();
  world_->Frame(kFrame);
  // Both counts are taken one frame apart, while the first ring is still burning, so a second ring
  // would show as a larger number.
  const size_t mines = world_->FindObjectsOfType<Mine>().size();
  offer->OnClick();
  // Called directly as well as through the click, so the one-use rule has to hold on both ways in.
  offer->BlowUpDoll(1);
  world_->Frame(kFrame);
  EXPECT_EQ(world_->FindObjectsOfType<Mine>().size(), mines);
  EXPECT_EQ(level->GetDoll(), nullptr);
}

}  // namespace
}  // namespace game::test
