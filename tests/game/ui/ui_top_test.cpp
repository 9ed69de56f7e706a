// The top bar: the coin counter re-aimed while counting, the key bar drop-in.
#include <gtest/gtest.h>

#include "eng/ui/rect_transform.h"
#include "ui/ui_top.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Changes gold and keys through Profile once the UI is built, then samples the coin label or the
// key bar's height as frames pass. Samples are taken both during and after a movement, so the path
// is checked as well as the end.
class TopBar : public UiFixture {
 protected:
  int Shown() { return std::stoi(TextOf(top_->txtGold)); }
  UiTop* top_ = nullptr;
};

TEST_F(TopBar, CounterCountsFromWhatIsShownToTheNewestTotal) {
  data_->SetGold(100);
  top_ = BuildUi()->uiTop.Get();
  world_->Frame(1.0f / 60.0f);
  ASSERT_EQ(Shown(), 100);
  Profile(data_.Get()).AddGold(100, "test");
  // Stops partway through the count, so the next change arrives while the tween is still running.
  Frames(0.15f);
  const int midway = Shown();
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 200);
  Profile(data_.Get()).AddGold(300, "test");
  int last = midway;
  bool rising = true;
  for (int i = 0; i < 30; ++i) {
    world_->Frame(1.0f / 60.0f);
    // A restart from 100 would drop below the midway value and clear the flag.
    rising = rising && Shown() >= last;
    last = Shown();
  }
  EXPECT_TRUE(rising) << "the second count starts where the first one was, never from an old value";
  EXPECT_EQ(Shown(), 500);
  EXPECT_EQ(top_->TmpCoin(), 500);
  Profile(data_.Get()).AddGold(-200, "test");
  Frames(0.5f);
  EXPECT_EQ(Shown(), 300) << "the kept tween counts down as well";
}

TEST_F(TopBar, KeyBarDropsInForOneKeyAndGoesBack) {
  top_ = BuildUi()->uiTop.Get();
  eng::RectTransform* bar = top_->objKey.Get();
  ASSERT_FLOAT_EQ(bar->AnchoredPosition().y, kKeyBarHiddenY);
  Profile(data_.Get()).AddKey(2, "test");
  Frames(0.5f);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, kKeyBarHiddenY) << "bigger key changes are shown by their popup";
  Profile(data_.Get()).AddKey(1, "test");
  // Samples fall at 1.05 s (down), 1.85 s (still waiting) and 3.15 s (back up).
  Frames(1.05f);
  EXPECT_NEAR(bar->AnchoredPosition().y, kKeyBarShownY, 0.5f);
  Frames(0.8f);
  EXPECT_NEAR(bar->AnchoredPosition().y, kKeyBarShownY, 0.5f) << "it waits a second before going back";
  Frames(1.3f);
  EXPECT_NEAR(bar->AnchoredPosition().y, kKeyBarHiddenY, 0.5f);
}

}  // namespace
}  // namespace game::test
