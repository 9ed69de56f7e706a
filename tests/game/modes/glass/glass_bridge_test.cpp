// The bridge: its length and rows, the hint, the break-glass help and the time-out collapse.
#include "modes/glass/glass_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "eng/core/transform.h"
#include "glass_session.h"
#include "modes/glass/glass.h"
#include "modes/glass/weakened_glass.h"

namespace game::test {
namespace {

class Bridge : public GlassSession {
 protected:
  // Loads the level, then generates its bridge anew with the wanted number of rows and runs one
  // frame before the test looks at it. The bridge belongs to the level, so the pointer is good
  // only while that level is loaded.
  GlassBridge* Built(int rows) {
    GlassSteppingManager* level = Load();
    GlassBridge* bridge = level->GetGlassBridge();
    bridge->Generate(rows);
    world_->Frame(kFrame);
    return bridge;
  }
  // Counts broken panels on both sides of each row. A tempered panel fails the cast and adds 0, so
  // the count can reach two per row only after the tempered panels have been turned into weakened
  // ones.
  static int Broken(const GlassBridge& b) {
    int n = 0;
    for (int i = 0; i < b.GlassCount(); ++i) {
      for (bool left : {true, false}) {
        const auto* w = dynamic_cast<const WeakenedGlass*>(b.GetGlass(i, left));
        n += w && w->IsBroken();
      }
    }
    return n;
  }
};

TEST_F(Bridge, FiveRowsAreFiveDeepPlusSixGapsAndEndAtTheFinish) {
  GlassBridge* bridge = Built(5);
  // The 24 in the next check is six gaps of 4, so the test stops here if the gap has another size.
  ASSERT_EQ(bridge->verticalGapLength, 4.0f);
  const float d = bridge->glassDepth;
  EXPECT_FLOAT_EQ(bridge->GetBridgeLength(5), 5 * d + 24.0f);
  const float rootZ = bridge->GetTransform()->Position().z;
  EXPECT_NEAR(rootZ + bridge->GetBridgeLength(5), bridge->finishPlatform->Position().z, 1e-3f);
  // The last row ends one gap before the finish.
  const Glass* last = bridge->GetGlass(4, true);
  ASSERT_NE(last, nullptr);
  // A panel's position is its near edge. Row 4 starts at 4d + 20 from the root and ends at 5d +
  // 20; one more gap of 4 gives 5d + 24, the full bridge length.
  EXPECT_NEAR(last->GetTransform()->Position().z, rootZ + 4.0f + 4 * (d + 4.0f), 1e-3f);
  // Indexes outside the rows give null on both ends, not the nearest panel, so callers have to
  // check the result.
  EXPECT_EQ(bridge->GetGlass(5, true), nullptr) << "nothing past the last row";
  EXPECT_EQ(bridge->GetGlass(-1, false), nullptr);
}

TEST_F(Bridge, EveryRowHasExactlyOneTemperedPanelOnItsDrawnSide) {
  GlassBridge* bridge = Built(10);
  int lefts = 0;
  for (int i = 0; i < 10; ++i) {
    const Glass* left = bridge->GetGlass(i, true);
    const Glass* right = bridge->GetGlass(i, false);
    const bool leftWeak = dynamic_cast<const WeakenedGlass*>(left) != nullptr;
    const bool rightWeak = dynamic_cast<const WeakenedGlass*>(right) != nullptr;
    EXPECT_NE(leftWeak, rightWeak) << "row " << i;
    // A side value of 1 means that the tempered panel is on the left, which also lets the sum
    // below count the left-hand rows.
    EXPECT_EQ(!leftWeak, bridge->NormalGlassSide(i) == 1);
    EXPECT_LT(left->GetTransform()->Position().x, right->GetTransform()->Position().x) << "left is -X";
    lefts += bridge->NormalGlassSide(i);
  }
  // With ten rows the tempered panel must turn up on both sides, so a draw stuck on one side fails
  // here.
  EXPECT_GT(lefts, 0);
  EXPECT_LT(lefts, 10);
}

TEST_F(Bridge, TheHintLightsTemperedPanelsOneByOneThenAllAndStaysGlowingToTheLastFade) {
  GlassBridge* bridge = Built(5);
  const int k = 2;
  bridge->Glow(k);
  EXPECT_TRUE(bridge->IsGlowing());
  // One row's turn is a fade-in, a hold and a fade-out. Starting from row 2 of 5, rows 2, 3 and 4
  // take a turn each, so the single turns last 3 * step.
  const float step = 2 * bridge->glassGlowDuration + bridge->glassGlowStayDuration;
  // Half-way through row k's turn only row k glows.
  world_->Advance(bridge->glassGlowDuration + bridge->glassGlowStayDuration * 0.5f, kFrame);
  EXPECT_GT(bridge->NormalGlass(k)->CurrentColor().g, bridge->NormalGlass(k)->normalColor.g + 0.05f);
  EXPECT_EQ(bridge->NormalGlass(k + 1)->CurrentColor(), bridge->NormalGlass(k + 1)->normalColor);
  EXPECT_EQ(bridge->NormalGlass(k - 1)->CurrentColor(), bridge->NormalGlass(k - 1)->normalColor)
      << "rows before the start stay dark";
  // Then all of them together.
  world_->Advance(3 * step - bridge->glassGlowDuration - bridge->glassGlowStayDuration * 0.5f +
                      bridge->glassGlowStaySynchronousDuration * 0.5f,
                  kFrame);
  // The advance above took off the time already spent, so the clock now stands at 3 * step plus
  // half of the shared hold, when all three panels must be at full glow.
  for (int i = k; i < 5; ++i)
    EXPECT_NEAR(bridge->NormalGlass(i)->CurrentColor().g, bridge->NormalGlass(i)->glowColor.g, 0.02f);
  EXPECT_TRUE(bridge->IsGlowing());
  // This stops 0.05 s short of GlowSeconds(k), and the 0.1 s advance after it ends 0.05 s past it,
  // so the end of the glow is pinned from both sides.
  world_->Advance(bridge->GlowSeconds(k) - 3 * step - bridge->glassGlowStaySynchronousDuration * 0.5f - 0.05f,
                  kFrame);
  EXPECT_TRUE(bridge->IsGlowing()) << "until the last fade-out has finished";
  world_->Advance(0.1f, kFrame);
  EXPECT_FALSE(bridge->IsGlowing());
}

TEST_F(Bridge, TheBreakerShattersHalfTheIntactWeakenedPanelsFromThePlayersRowNearestFirst) {
  GlassBridge* bridge = Built(10);
  // Rows 0..2 already broken; the player's next row is 4, so rows 3..9 count: 7 intact, 4 break.
  for (int i = 0; i < 3; ++i) bridge->Weakened(i)->Damage(nullptr, {}, {}, nullptr);
  // The call returns at once with the number of panels that will break; the breaking itself is
  // spread over the following frames, which is why the loop below has to watch for it.
  ASSERT_EQ(bridge->BlowUpRandomWeakenedGlassFromIndex(4), 4);
  // One slot per row, with -1 meaning that the row has not been seen to break. Only the first
  // sighting is stored, so a slot keeps the time of the break.
  std::vector<float> breakTimes(10, -1.0f);
  for (float t = 0; t < 1.0f; t += kFrame) {
    world_->Frame(kFrame);
    for (int i = 3; i < 10; ++i) {
      if (breakTimes[static_cast<size_t>(i)] < 0 && bridge->Weakened(i)->IsBroken())
        breakTimes[static_cast<size_t>(i)] = t;
    }
  }
  std::vector<std::pair<float, int>> order;
  for (int i = 3; i < 10; ++i) {
    if (breakTimes[static_cast<size_t>(i)] >= 0) order.emplace_back(breakTimes[static_cast<size_t>(i)], i);
  }
  ASSERT_EQ(order.size(), 4u);
  // Pairs sort by time first, so the rows now stand in the order in which they broke, and their
  // numbers must rise along it. Times are sampled once a frame, hence the 0.03 s of tolerance on
  // the interval.
  std::sort(order.begin(), order.end());
  for (size_t j = 1; j < order.size(); ++j) {
    EXPECT_LT(order[j - 1].second, order[j].second) << "nearest first";
    EXPECT_NEAR(order[j].first - order[j - 1].first, GlassBridge::kBlowUpInterval, 0.03f);
  }
  // Before anyone jumped every row counts.
  EXPECT_EQ(bridge->BlowUpRandomWeakenedGlassFromIndex(0), 2) << "3 intact left, half rounded up";
}

TEST_F(Bridge, TimeOutCollapsesEveryPanelFromTheStartEndATenthOfASecondApart) {
  GlassBridge* bridge = Built(5);
  // Five rows of two panels make 10, because the tempered panels fall as well.
  ASSERT_EQ(bridge->BlowUpAllGlasses(), 10);
  // Straight after the call both sides of every row are weakened glass, so a tempered panel
  // fetched before the collapse should not be relied on afterwards. This also lets Broken reach
  // 10.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(dynamic_cast<WeakenedGlass*>(bridge->GetGlass(i, true)), nullptr);
    EXPECT_NE(dynamic_cast<WeakenedGlass*>(bridge->GetGlass(i, false)), nullptr);
  }
  world_->Advance(0.45f, kFrame);
  // At a tenth of a second apart, breaks at 0, 0.1, 0.2, 0.3 and 0.4 s make five by now. One more
  // or less is accepted for the start and for frame rounding.
  const int early = Broken(*bridge);
  EXPECT_GE(early, 4);
  EXPECT_LE(early, 6);
  EXPECT_TRUE(bridge->Weakened(0)->IsBroken() && !bridge->Weakened(4)->IsBroken()) << "the near end first";
  // The clock reaches 1.05 s, past the tenth break at about 0.9 s.
  world_->Advance(0.6f, kFrame);
  EXPECT_EQ(Broken(*bridge), 10);
}

TEST_F(Bridge, ASecondShatterReplaysTheBreakButNeverRemovesTheIntactModelTwice) {
  GlassBridge* bridge = Built(1);
  WeakenedGlass* w = bridge->Weakened(0);
  // A second reference to the intact model is kept because the panel clears its own at the first
  // break. This one turns empty only when the object is really destroyed, so it shows the removal
  // itself.
  const eng::Ref<eng::Object> intact = w->okayGlass;
  ASSERT_TRUE(intact);
  EXPECT_TRUE(w->Damage(nullptr, {0, -10, 0}, {}, nullptr));
  EXPECT_FALSE(w->okayGlass) << "the reference is dropped at the first break";
  // By now the panel no longer refers to an intact model, so this call has to manage without one
  // and still report the hit as taken.
  EXPECT_TRUE(w->Damage(nullptr, {0, -10, 0}, {}, nullptr));
  // The removal is checked only after a frame has run, since a destroyed object need not be gone
  // within the call that breaks the panel.
  world_->Frame(kFrame);
  EXPECT_FALSE(intact);
  EXPECT_TRUE(w->IsBroken());
  EXPECT_TRUE(w->brokenGlass->ActiveSelf());
}

}  // namespace
}  // namespace game::test
