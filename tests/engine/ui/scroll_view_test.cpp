// Paged scroll view: swipes turn pages past a threshold, short ones spring back, events fire once.
#include "eng/ui/paged_scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/ui/button.h"
#include "ui_rig.h"

namespace {

using eng::PagedScrollView;
using eng::Vec2;
using eng::testing::UIRig;

struct ScrollRig : UIRig {
  ScrollRig() {
    view = eng::UIFactory::CreatePagedScrollView("Shop", canvasObject, 3);
    view->GetRectTransform()->SetSizeDelta({800, 600});
    view->onPageChanged.Add([this](int p) { pages.push_back(p); });
    Frame();
  }
  /// Drags horizontally by `dx` canvas units from the view's centre over four frames, then lets go
  /// and lets the slide finish.
  void Swipe(float dx) {
    script.Drag(ToWindow({540, 960}), ToWindow({540 + dx, 960}), 4);
    Frame(6 + 30);
  }
  PagedScrollView* view;
  std::vector<int> pages;
};

TEST(PagedScrollView, SwipesTurnOnePageAtATimeAndSpringBackWhenShort) {
  struct Row {
    float dx;
    int page;
  };
  ScrollRig rig;
  EXPECT_EQ(rig.view->PageCount(), 3);
  const Row rows[] = {{-300, 1}, {-60, 1}, {-700, 2}, {-400, 2}, {200, 1}, {500, 0}, {300, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dx);
    rig.Swipe(r.dx);
    EXPECT_EQ(rig.view->CurrentPage(), r.page);
    EXPECT_FLOAT_EQ(rig.view->ContentPosition(), -800.0f * static_cast<float>(r.page));
  }
  EXPECT_EQ(rig.pages, (std::vector<int>{1, 2, 1, 0}));
  // Page 2 sits in the viewport: its left edge at the view's left edge.
  rig.view->GoToPage(2, false);
  rig.Frame();
  auto* page3 = rig.view->Content()->GetObject()->FindChild("Page_3")->GetComponent<eng::RectTransform>();
  EXPECT_NEAR(page3->WindowRect().x, rig.view->GetRectTransform()->WindowRect().x, 1e-3f);
  rig.view->SetContentPosition(0);
  rig.Frame();
  EXPECT_EQ(rig.view->CurrentPage(), 0);
  EXPECT_EQ(rig.pages.back(), 0);
}

TEST(PagedScrollView, AButtonOnAPageClicksOnATapButNotOnASwipe) {
  ScrollRig rig;
  auto* page1 = rig.view->Content()->GetObject()->FindChild("Page_1");
  eng::Button* buy = eng::UIFactory::CreateButton("Buy", page1, "BUY");
  int clicks = 0;
  buy->onClick.Add([&] { ++clicks; });
  rig.Frame();
  rig.script.Tap(rig.ToWindow({540, 960}));
  rig.Frame(2);
  EXPECT_EQ(clicks, 1);
  rig.Swipe(-300);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rig.view->CurrentPage(), 1);
}

}  // namespace
