// The candy level through the game's flow and a person's pointer: the box choice, cutting, the flags,
// the lick, extra time, the revive's repair and the result's show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "autoplay/autoplay_input.h"
#include "candy_session.h"
#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/mesh_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "modes/candy/candy_character.h"
#include "modes/candy/candy_lick.h"
#include "modes/candy/candy_preparation_action.h"

namespace game::test {
namespace {

using eng::Vec3;

// Plays a whole candy level headless and checks its rules on the live objects. Load stops at the
// box choice, while Play also taps the first tin and waits until the candy can be cut. From there
// the tests act by scripted pointer, by calling Crack on pieces or by invoking what the buttons
// call, and they step the world before reading the level's result. The fixture's room has a 40 s
// clock, which the time figures below rest on.
class CandyLevel : public CandySession {};

TEST_F(CandyLevel, OnlyTheFirstTapOnATinChoosesAndStartsTheLevel) {
  CandyLevelManager* level = Load();
  ASSERT_NE(level, nullptr);
  ASSERT_GE(level->boxes.size(), 3u);
  // Over the table beside the row: no tin.
  Script().Tap(Screen(level->boxes.front()->GetTransform()->Position() + Vec3(0.6f, 0.0f, 0.0f)));
  world_->Advance(0.2f, kFrame);
  EXPECT_TRUE(In(GameState::PREPARATION));
  EXPECT_EQ(level->PickedCandy(), nullptr);
  // Deliberately not the first tin, so a level that took the front one whatever was tapped would
  // fail.
  eng::Object* chosen = level->boxes[1].Get();
  Script().Tap(Screen(chosen->GetTransform()->Position() + Vec3(0, 0.1f, 0)));
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 0.5f));
  Candy* candy = level->PickedCandy();
  ASSERT_NE(candy, nullptr);
  // The candy hangs under the tin it came from, so its parent tells which tin was chosen.
  EXPECT_EQ(candy->GetTransform()->Parent(), chosen->GetTransform());
  // A second tap on another tin changes nothing.
  Script().Tap(Screen(level->boxes[2]->GetTransform()->Position() + Vec3(0, 0.1f, 0)));
  world_->Advance(0.2f, kFrame);
  EXPECT_EQ(level->PickedCandy(), candy);
  EXPECT_EQ(candy->GetTransform()->Parent(), chosen->GetTransform());
}

TEST_F(CandyLevel, AFingerHeldOnOneSpotCracksThatPieceOnlyUntilItMovesOn) {
  CandyLevelManager* level = Play();
  ASSERT_NE(level, nullptr);
  Candy& candy = *level->PickedCandy();
  std::vector<CandyPiece*> outside = Intact(candy, false);
  ASSERT_GT(outside.size(), 100u) << "a few hundred pieces";
  ASSERT_GT(Intact(candy, true).size(), 50u);
  // The outermost pieces are the last ones listed; take two neighbours on the rim.
  CandyPiece* first = outside.back();
  CandyPiece* second = outside[outside.size() - 2];
  // Counted before the first touch; the checks below expect exactly one piece fewer after each of
  // the two touches.
  const int before = static_cast<int>(outside.size());
  Script().PointerDown(Screen(first->GetTransform()->Position()));
  // Forty frames on one spot: long enough to show that holding on does not spread the crack to
  // neighbours.
  world_->Advance(40 * kFrame, kFrame);
  EXPECT_TRUE(first->IsCracked());
  EXPECT_EQ(first->GetObject()->Layer(), CandyPiece::kCrackedLayer);
  // Cracked, it shows its plain-sugar twin (so the grey tint reads grey) in place of its own mesh.
  ASSERT_NE(first->crackedMesh, nullptr);
  EXPECT_EQ(first->renderer->GetMesh(), first->crackedMesh);
  EXPECT_NE(second->renderer->GetMesh(), second->crackedMesh);
  EXPECT_EQ(static_cast<int>(Intact(candy, false).size()), before - 1) << "one piece for a finger at rest";
  // Lifting the finger and running two frames ends the first touch, so the next press is a new one
  // on the neighbour.
  Script().PointerUp();
  world_->Advance(2 * kFrame, kFrame);
  Script().PointerDown(Screen(second->GetTransform()->Position()));
  world_->Advance(3 * kFrame, kFrame);
  Script().PointerUp();
  world_->Advance(2 * kFrame, kFrame);
  EXPECT_TRUE(second->IsCracked());
  EXPECT_EQ(static_cast<int>(Intact(candy, false).size()), before - 2);
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
}

TEST_F(CandyLevel, CrackingTheShapeLosesEvenWhenTheLastOutsidePieceGoesInTheSameFrame) {
  CandyLevelManager* level = Play();
  Candy& candy = *level->PickedCandy();
  // One intact outside piece keeps the level open, which the NotDecided check confirms before both
  // deciding cracks are made.
  CrackOutsideDownTo(candy, 1);
  world_->Frame(kFrame);
  ASSERT_EQ(level->Result(), LevelResult::NotDecided);
  // No frame runs between these two cracks, so the next frame finds the winning and the losing
  // condition both true. The loss must take precedence.
  Intact(candy, false).front()->Crack();
  Intact(candy, true).front()->Crack();
  world_->Frame(kFrame);
  EXPECT_TRUE(candy.IsCrackedAllOutside());
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  // The in-game action leaves its state once, and the guard's shot follows.
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 4.0f));
  EXPECT_EQ(level->InGameAction()->ExitCount(), 1);
  EXPECT_TRUE(level->player->IsDead());
}

TEST_F(CandyLevel, TheLastOutsidePieceWinsWithTheCandyOnTheCharactersHead) {
  CandyLevelManager* level = Play();
  Candy& candy = *level->PickedCandy();
  // With no outside piece left and the shape untouched, the next frame decides a win.
  CrackOutsideDownTo(candy, 0);
  world_->Frame(kFrame);
  EXPECT_EQ(level->Result(), LevelResult::Win);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 2.0f));
  EXPECT_EQ(level->InGameAction()->ExitCount(), 1);
  CandyCharacter* player = level->player.Get();
  ASSERT_NE(player->Head(), nullptr);
  EXPECT_TRUE(player->GetObject()->ActiveInHierarchy());
  // For the result the candy moves from its tin to the head, so it has to be active there along
  // with the character.
  EXPECT_EQ(candy.GetTransform()->Parent(), player->Head()->GetTransform());
  EXPECT_TRUE(candy.GetObject()->ActiveInHierarchy());
}

TEST_F(CandyLevel, TheLickCracksThreeQuartersOfTheOutsideOrAllOfAFewAndNeverTheShape) {
  struct Case {
    int intact, cracked;
  };
  // The figures fit three quarters of the intact pieces, but at least ten, and all of them when
  // there are fewer. So 40 gives 30 and 200 gives 150, while 11 gives 10 although three quarters
  // of it would be about 8.
  for (const Case c : {Case{40, 30}, Case{8, 8}, Case{10, 10}, Case{11, 10}, Case{200, 150}})
    EXPECT_EQ(Candy::LickCount(c.intact), c.cracked) << c.intact;
  CandyLevelManager* level = Play();
  Candy& candy = *level->PickedCandy();
  CrackOutsideDownTo(candy, 40);
  const size_t inside = Intact(candy, true).size();
  candy.BreakRandom();
  world_->Advance(1.0f, kFrame);
  // Of 40 pieces 30 are due, one each 0.05 s, which takes 1.5 s. After 1 s about 20 have gone and
  // 20 remain, so a lick that cracked them all at once fails here.
  EXPECT_GT(Intact(candy, false).size(), 10u) << "one piece each 0.05 s";
  // This brings the total to 1.52 s, just past the 1.5 s the lick needs, and leaves 40 - 30 = 10.
  world_->Advance(0.52f, kFrame);
  EXPECT_EQ(Intact(candy, false).size(), 10u);
  EXPECT_EQ(Intact(candy, true).size(), inside);
  // With eight left, the lick takes them all and the level is won.
  CrackOutsideDownTo(candy, 8);
  candy.BreakRandom();
  // Eight pieces at 0.05 s each need 0.4 s.
  world_->Advance(0.5f, kFrame);
  EXPECT_TRUE(Intact(candy, false).empty());
  EXPECT_EQ(level->Result(), LevelResult::Win);
}

TEST_F(CandyLevel, TheLickOfferIsFreeTheFirstTimeAndLeavesTheScreenOnThePress) {
  CandyLevelManager* level = Play();
  eng::Button* lick = level->btnLick.Get();
  world_->Advance(0.2f, kFrame);
  ASSERT_TRUE(lick->IsActiveAndEnabled() && lick->Interactable());
  // The button's first child is the video badge.
  EXPECT_FALSE(lick->GetTransform()->GetChild(0)->GetObject()->ActiveSelf())
      << "no video badge while free: " << lick->GetTransform()->GetChild(0)->GetObject()->Name();
  Candy& candy = *level->PickedCandy();
  // Only a drop in this number is checked later: with 200 outside pieces, for example, the lick
  // would take 150 and need 7.5 s at 0.05 s each, longer than this test runs.
  const size_t before = Intact(candy, false).size();
  lick->onClick.Invoke();
  world_->Advance(0.1f, kFrame);
  EXPECT_FALSE(lick->Interactable());
  // Two seconds plus twenty steps of 0.05 s, 3 s in all.
  world_->Advance(2.0f + 0.05f * 20, kFrame);
  EXPECT_LT(Intact(candy, false).size(), before);
  EXPECT_FALSE(lick->GetObject()->ActiveSelf()) << "hidden once the tongue is done";
}

TEST_F(CandyLevel, ExtraTimeAddsTheClockLengthRearmsTheAlarmsAndARevivedClockRestartsDoubled) {
  CandyLevelManager* level = Play();
  CandyInGameAction* play = level->InGameAction();
  // 12.5 s less the 3 s played leaves about 9.5 s, below the 10 s mark of the faster alarm.
  play->SetTimeCountDown(12.5f);
  world_->Advance(3.0f, kFrame);
  EXPECT_TRUE(play->Clock().IsFasterAlarmPlayed()) << "under 10 s";
  const float left = play->TimeCountDown();
  level->OnClickBtnTime();
  // No frame runs between reading the clock and the call, so the sum is exact: about 9.5 + 40 =
  // 49.5 s.
  EXPECT_NEAR(play->TimeCountDown(), left + 40.0f, 1e-3f);
  // The total length grows with the clock, 40 + 40 = 80 s, and it is this total that a revive
  // starts from.
  EXPECT_FLOAT_EQ(level->TotalGameTime(), 80.0f);
  EXPECT_FALSE(play->Clock().IsFastAlarmPlayed());
  EXPECT_FALSE(play->Clock().IsFasterAlarmPlayed());
  EXPECT_FALSE(level->btnTime->Interactable()) << "once a load";
  // Called directly, past the disabled button: the handler itself must refuse a second helping.
  level->OnClickBtnTime();
  EXPECT_NEAR(play->TimeCountDown(), left + 40.0f, 0.05f);
  // A loss, a revive: the clock starts again at the doubled length.
  Intact(*level->PickedCandy(), true).front()->Crack();
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 4.0f));
  EXPECT_TRUE(level->IsRevivable());
  Gm().Revive();
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 0.5f));
  // Neither the 40 s of the room nor the time left at the loss; the small tolerance covers the
  // frames run since the state was entered.
  EXPECT_NEAR(play->TimeCountDown(), 80.0f, 0.1f);
}

TEST_F(CandyLevel, ACrackedPieceTumblesOntoTheTinThenLeavesThePhysicsWhereItLies) {
  CandyLevelManager* level = Play();
  ASSERT_NE(level, nullptr);
  Candy& candy = *level->PickedCandy();
  const eng::Transform* tin = candy.GetTransform()->Parent();
  ASSERT_NE(tin, nullptr);
  CandyPiece* piece = Intact(candy, false).back();
  const Vec3 from = piece->GetTransform()->Position();
  const eng::Quat turnedFrom = piece->GetTransform()->Rotation();
  piece->Crack();
  ASSERT_TRUE(piece->looseCollider);
  // Cracking swaps the colliders: the box takes over and the mesh collider goes off.
  EXPECT_TRUE(piece->looseCollider->Enabled()) << "loose, it collides as its box";
  EXPECT_FALSE(piece->meshCollider->Enabled());
  world_->Advance(0.1f, kFrame);
  EXPECT_LT(piece->GetTransform()->Position().y, from.y - 0.02f) << "it falls";
  // The absolute value is needed because a quaternion and its negative are the same rotation.
  // Below 0.9999 means a turn of more than about 1.6 degrees.
  EXPECT_LT(std::abs(glm::dot(piece->GetTransform()->Rotation(), turnedFrom)), 0.9999f) << "and tumbles";
  world_->Advance(1.5f, kFrame);
  // At rest on the tin's floor (or the table beside it), out of the physics.
  const Vec3 rest = piece->GetTransform()->Position();
  // The resting height may lie from 5 mm below the tin's origin to 4 cm above it.
  EXPECT_GT(rest.y, tin->Position().y - 0.005f);
  EXPECT_LT(rest.y, tin->Position().y + 0.04f);
  // The body and both colliders are off, so nothing can push the piece any more.
  EXPECT_FALSE(piece->rigidbody->Enabled());
  EXPECT_FALSE(piece->looseCollider->Enabled());
  EXPECT_FALSE(piece->meshCollider->Enabled());
  world_->Advance(0.5f, kFrame);
  EXPECT_NEAR(eng::Length(piece->GetTransform()->Position() - rest), 0.0f, 1e-5f) << "it stays where it lies";
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
}

TEST_F(CandyLevel, AReviveHardensTheCrackedShapeAndKeepsTheCrackedOutside) {
  CandyLevelManager* level = Play();
  Candy& candy = *level->PickedCandy();
  // Leaves 60 intact, so that the cracked outside pieces are numerous enough for the count of over
  // 100 further down.
  CrackOutsideDownTo(candy, 60);
  CandyPiece* broken = Intact(candy, true).front();
  // Taken before the crack, which puts the cracked mesh in its place.
  const std::shared_ptr<eng::Mesh> ownMesh = broken->renderer->GetMesh();
  // The position in candyPieces is also the position in the template's piece list, which gives the
  // place the piece must return to.
  const size_t index = static_cast<size_t>(std::find_if(candy.candyPieces.begin(), candy.candyPieces.end(),
                                                        [&](const auto& r) { return r.Get() == broken; }) -
                                           candy.candyPieces.begin());
  // One cracked piece of the shape is enough to lose. The second that follows lets it fall and
  // come to rest, so the revive has to bring it back from there.
  broken->Crack();
  world_->Advance(1.0f, kFrame);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 4.0f));
  EXPECT_FALSE(broken->GetObject()->ActiveSelf()) << "cracked pieces are hidden for the result";
  Gm().Revive();
  ASSERT_TRUE(RunUntil(GameState::IN_GAME, 0.5f));
  EXPECT_FALSE(candy.IsCrackedInside());
  EXPECT_FALSE(broken->IsCracked());
  EXPECT_TRUE(broken->GetObject()->ActiveSelf());
  EXPECT_EQ(broken->GetObject()->Layer(), layers::kObjects);
  EXPECT_EQ(broken->GetTransform()->Parent(), candy.GetTransform());
  EXPECT_EQ(broken->renderer->GetMesh(), ownMesh) << "hardened, it is the candy's colour again";
  // It had come to rest and left the physics; hardened, it is an intact piece under the needle again.
  EXPECT_TRUE(broken->rigidbody->Enabled());
  // Kinematic, so the hardened piece is held in the candy instead of falling again.
  EXPECT_TRUE(broken->rigidbody->IsKinematic());
  EXPECT_TRUE(broken->meshCollider->Enabled());
  EXPECT_FALSE(broken->meshCollider->Convex());
  EXPECT_FALSE(broken->looseCollider->Enabled());
  const CandyPieceModel& model = level->DrawnTemplate()->model->pieces[index];
  EXPECT_NEAR(eng::Length(broken->GetTransform()->LocalPosition() - model.localPosition), 0.0f, 1e-4f);
  int crackedOutsideShown = 0;
  for (const auto& ref : candy.candyPieces) {
    if (ref->IsCracked()) {
      EXPECT_FALSE(ref->IsInside());
      // The flag adds 1 for each cracked piece that is shown.
      crackedOutsideShown += ref->GetObject()->ActiveSelf();
    }
  }
  EXPECT_GT(crackedOutsideShown, 100);
  EXPECT_FALSE(level->player->IsDead());
  // The character shown for the result is hidden again while cutting goes on.
  EXPECT_FALSE(level->player->GetObject()->ActiveSelf());
  EXPECT_EQ(level->Result(), LevelResult::NotDecided);
  // Play goes on to a win.
  world_->Advance(2.0f, kFrame);
  CrackOutsideDownTo(candy, 0);
  world_->Frame(kFrame);
  EXPECT_EQ(level->Result(), LevelResult::Win);
}

TEST_F(CandyLevel, RunningOutOfTimeLosesAndTheGuardShoots) {
  CandyLevelManager* level = Play();
  // Half a second on the clock, then 0.6 s of play: it runs out with no piece cracked.
  level->InGameAction()->SetTimeCountDown(0.5f);
  world_->Advance(0.6f, kFrame);
  EXPECT_EQ(level->Result(), LevelResult::Lose);
  ASSERT_TRUE(RunUntil(GameState::END_GAME, 4.0f));
  EXPECT_TRUE(level->player->IsDead());
  // Unlike a loss by a cracked shape with time left, which the tests above do revive.
  EXPECT_FALSE(level->IsRevivable()) << "nothing left on the clock";
  EXPECT_EQ(level->InGameAction()->ExitCount(), 1);
}

}  // namespace
}  // namespace game::test
