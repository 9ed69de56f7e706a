// Contact and trigger events: enter/stay/exit, contact points, exits on disable and destroy, and
// delivery that survives listeners changing the world.
#include "eng/physics/physics_listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/physics/character_controller.h"
#include "eng/physics/collision.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Records every event as "Kind:other" and keeps the last collision's first contact.
class Recorder : public eng::Behaviour, public eng::PhysicsListener {
 public:
  // Only an enter stores contact data. Stays and exits leave it alone, so a test can read the
  // landing contact many steps later.
  void OnCollisionEnter(const eng::Collision& c) override {
    Note("CollisionEnter", c.collider);
    // An enter without contacts keeps the earlier firstContact, so check the contacts field, which
    // then becomes 0, before relying on it.
    if (c.ContactCount() > 0) firstContact = c.GetContact(0);
    contacts = c.ContactCount();
  }
  void OnCollisionStay(const eng::Collision& c) override { Note("CollisionStay", c.collider); }
  void OnCollisionExit(const eng::Collision& c) override { Note("CollisionExit", c.collider); }
  void OnTriggerEnter(eng::Collider* other) override {
    Note("TriggerEnter", other);
    // The hook runs after the event is noted, so a callback already finds its own event in the
    // list. It is optional, and calling an empty std::function would throw.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(eng::Collider* other) override { Note("TriggerStay", other); }
  void OnTriggerExit(eng::Collider* other) override { Note("TriggerExit", other); }

  // Events with consecutive stays folded into one entry.
  std::vector<std::string> Summary() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      // Only identical neighbours fold: Enter, Stay, Stay, Exit becomes Enter, Stay, Exit. A
      // repeated Enter or Exit is kept so that the comparisons in the tests catch it, and stays
      // from two colliders that alternate do not fold.
      if (!out.empty() && out.back() == e && e.find("Stay") != std::string::npos) continue;
      out.push_back(e);
    }
    return out;
  }
  void Note(const char* kind, eng::Collider* other) {
    // The name is copied into the string, so the entry stays readable after the other object has
    // been destroyed.
    events.push_back(std::string(kind) + ":" + (other ? other->GetObject()->Name() : "null"));
  }

  std::vector<std::string> events;
  eng::ContactPoint firstContact;
  int contacts = 0;
  std::function<void(eng::Collider*)> onTriggerEnter;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(PhysicsTest, ABallLandingGetsOneEnterWithItsContactThenStaysThenExits) {
  eng::BoxCollider* ground = Ground();
  eng::Rigidbody* ball = Ball("ball", {0, 1.0f, 0});
  auto* onBall = ball->GetObject()->AddComponent<Recorder>();
  auto* onGround = ground->GetObject()->AddComponent<Recorder>();
  // The ball's underside starts 0.5 above the ground and lands after about 0.32 s, or 16 steps,
  // which leaves more than 20 steps for stays.
  Steps(40);
  ASSERT_FALSE(onBall->events.empty());
  EXPECT_EQ(onBall->events.front(), "CollisionEnter:ground");
  EXPECT_EQ(onBall->Summary(), (Events{"CollisionEnter:ground", "CollisionStay:ground"}));
  EXPECT_EQ(onGround->Summary(), (Events{"CollisionEnter:ball", "CollisionStay:ball"}));
  EXPECT_GE(onBall->contacts, 1);
  EXPECT_NEAR(onBall->firstContact.point.y, 0.0f, 0.03f);
  EXPECT_NEAR(onBall->firstContact.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_EQ(onBall->firstContact.otherCollider, ground);
  // Each listener sees the normal pointing towards its own side, so the same contact gives +1 on
  // the ball and -1 on the ground.
  EXPECT_NEAR(onGround->firstContact.normal.y, -1.0f, 1e-3f);
  // The jump ends the contact without any bounce or roll, so a single step must deliver the exit
  // to both sides.
  ball->SetPosition({0, 20, 0});
  Steps(1);
  EXPECT_EQ(onBall->events.back(), "CollisionExit:ground");
  EXPECT_EQ(onGround->events.back(), "CollisionExit:ball");
}

TEST_F(PhysicsTest, EventsReachBothTheColliderObjectAndItsBodyObject) {
  Ground();
  eng::Object* root = eng::CreateObject("root");
  root->GetTransform()->SetPosition({0, 1, 0});
  // The collider sits on the child and the body on the parent, so the two recorders cover the two
  // objects that must hear about the same contact.
  eng::Object* part = eng::CreateObject("part", root);
  part->AddComponent<eng::BoxCollider>()->SetSize({1, 0.5f, 1});
  root->AddComponent<eng::Rigidbody>();
  auto* onRoot = root->AddComponent<Recorder>();
  auto* onPart = part->AddComponent<Recorder>();
  Steps(40);
  ASSERT_FALSE(onRoot->events.empty());
  EXPECT_EQ(onRoot->events.front(), "CollisionEnter:ground");
  EXPECT_EQ(onPart->events.front(), "CollisionEnter:ground");
  // The contact names the child's collider as its own side, not the ground's.
  EXPECT_EQ(onPart->firstContact.thisCollider, part->GetComponent<eng::BoxCollider>());
}

TEST_F(PhysicsTest, AControllerWalkingThroughATriggerEntersStaysAndExitsOnce) {
  Ground();
  // The zone covers z from 2 to 4.
  eng::BoxCollider* zone = Box("zone", {0, 1, 3}, {4, 2, 2});
  zone->SetIsTrigger(true);
  auto* onZone = zone->GetObject()->AddComponent<Recorder>();
  eng::Object* walker = eng::CreateObject("walker");
  walker->GetTransform()->SetPosition({0, 0.08f, 0});
  auto* cc = walker->AddComponent<eng::CharacterController>();
  cc->SetCenter({0, 1, 0});
  auto* onWalker = walker->AddComponent<Recorder>();
  // The controller moves 0.1 along Z in each fixed step, so 70 steps take it to about z = 7, well
  // past the far face at 4. The walker has no Rigidbody; the controller alone must raise the
  // trigger events.
  walker->AddComponent<Driver>([cc] { cc->Move({0, -0.01f, 0.1f}); });
  Steps(70);
  EXPECT_EQ(onZone->Summary(), (Events{"TriggerEnter:walker", "TriggerStay:walker", "TriggerExit:walker"}));
  EXPECT_EQ(onWalker->Summary(), (Events{"TriggerEnter:zone", "TriggerStay:zone", "TriggerExit:zone"}));
}

TEST_F(PhysicsTest, AColliderLeavingATriggerByDisableOrDestroyStillExitsOnce) {
  enum class How { DisableCollider, DeactivateObject, DestroyObject, DisableTrigger };
  for (const How how :
       {How::DisableCollider, How::DeactivateObject, How::DestroyObject, How::DisableTrigger}) {
    SCOPED_TRACE(static_cast<int>(how));
    // Each case disables or destroys something, so the next one needs its own zone and ball.
    Fresh();
    eng::BoxCollider* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    auto* onZone = zone->GetObject()->AddComponent<Recorder>();
    eng::Rigidbody* ball = Ball("ball", {0, 0, 0});
    // A kinematic ball does not fall out of the zone, so nothing but the chosen action can end the
    // overlap.
    ball->SetIsKinematic(true);
    auto* ballCollider = ball->GetObject()->GetComponent<eng::SphereCollider>();
    auto* onBall = ball->GetObject()->AddComponent<Recorder>();
    Steps(3);
    ASSERT_EQ(onZone->Summary(), (Events{"TriggerEnter:ball", "TriggerStay:ball"}));
    // Dropping the earlier enter and stays leaves only what the action causes for the check below.
    onZone->events.clear();
    switch (how) {
      case How::DisableCollider:
        ballCollider->SetEnabled(false);
        break;
      case How::DeactivateObject:
        ball->GetObject()->SetActive(false);
        break;
      case How::DestroyObject:
        eng::Destroy(ball->GetObject());
        break;
      case How::DisableTrigger:
        zone->SetEnabled(false);
        break;
    }
    Steps(3);
    // A destroyed object lives to the end of the frame, so it may still stay once before leaving.
    std::erase(onZone->events, "TriggerStay:ball");
    // The name must still be "ball" in the destroy case too, so the exit has to arrive with a
    // collider whose object can still be read.
    EXPECT_EQ(onZone->events, (Events{"TriggerExit:ball"}));
    // The ball's recorder is read only where its object stays alive and active. After
    // DestroyObject the onBall pointer must not be used.
    if (how == How::DisableCollider || how == How::DisableTrigger) {
      EXPECT_EQ(onBall->events.back(), "TriggerExit:zone");
    }
  }
}

TEST_F(PhysicsTest, ListenersMayDestroyAndDisableCollidersWhileEventsAreDelivered) {
  eng::BoxCollider* zone = Box("zone", {0, 0, 0}, {10, 4, 10});
  // The zone reaches x = -5 to 5, so the balls at -3, -1, 1 and 3 all start inside and their
  // enters fall due together.
  zone->SetIsTrigger(true);
  auto* onZone = zone->GetObject()->AddComponent<Recorder>();
  std::vector<eng::Rigidbody*> balls;
  for (int i = 0; i < 4; ++i) {
    balls.push_back(Ball(fmt::format("ball{}", i), {-3.0f + 2.0f * i, 0, 0}));
    balls.back()->SetIsKinematic(true);
  }
  // The first ball to be reported destroys its own object and disables another ball's collider.
  onZone->onTriggerEnter = [&](eng::Collider* other) {
    // The recorder has already noted this event, so the size is 1 just for the first enter and
    // later enters leave the balls alone.
    if (onZone->events.size() != 1) return;
    eng::Destroy(other->GetObject());
    for (eng::Rigidbody* b : balls) {
      auto* c = b->GetObject()->GetComponent<eng::SphereCollider>();
      // Takes the first ball that is not the reported one and stops there: if ball0 was reported,
      // ball1 loses its collider.
      if (c != other) {
        c->SetEnabled(false);
        break;
      }
    }
  };
  Steps(3);
  // Every ball entered or was cut off, and each one that entered and left exited exactly once.
  int enters = 0;
  int exits = 0;
  for (const auto& e : onZone->events) {
    // rfind with start position 0 can match only at the beginning, which makes it a prefix test,
    // and the bool adds 0 or 1.
    enters += e.rfind("TriggerEnter", 0) == 0;
    exits += e.rfind("TriggerExit", 0) == 0;
  }
  // The destroyed ball and the two untouched ones must enter. The bound leaves open whether the
  // disabled ball's enter is still reported, since that depends on the delivery order.
  EXPECT_GE(enters, 3);
  EXPECT_EQ(exits, 2);  // the destroyed ball and the disabled one
  EXPECT_EQ(eng::World::Current(), &World());
}
