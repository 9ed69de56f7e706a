// What the pointer hits: draw order, sibling order, click-through switches, masks and rotation, at
// two window sizes.
#include <gtest/gtest.h>

#include <string>

#include "eng/core/transform.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/graphic.h"
#include "eng/ui/rect_mask.h"
#include "eng/ui/ui_image.h"
#include "ui_rig.h"

namespace {

using eng::UIFactory;
using eng::UIImage;
using eng::Vec2;
using eng::testing::UIRig;

// Builds overlapping graphics on a 1080 by 1920 canvas whose y runs upwards. Siblings made later
// lie on top, so the order of creation in the constructor is part of what is tested.
struct Screen {
  explicit Screen(Vec2 window) : rig(window) {
    Object* c = rig.canvasObject;
    UIFactory::CreateImage("Background", c, eng::Color::Gray())->GetRectTransform()->Stretch();
    panel = UIFactory::CreateImage("Panel", c, eng::Color::Blue());
    // Centred, so it covers x 240 to 840 and y 760 to 1160.
    panel->GetRectTransform()->SetSizeDelta({600, 400});
    play = UIFactory::CreateButton("Play", panel->GetObject(), "PLAY")->GetObject();
    // Covers x 390 to 690 and y 910 to 1010, in the middle of the panel.
    play->GetComponent<eng::RectTransform>()->SetSizeDelta({300, 100});
    badge = UIFactory::CreateImage("Badge", panel->GetObject(), eng::Color::Red());
    // Centred at x 690, so it covers 640 to 740 and overlaps the right end of the button. The
    // point at x 670 lies in both.
    badge->GetRectTransform()->Place({0.5f, 0.5f}, {150, 0}, {100, 100});
    // Made after the panel and so drawn over it, but with its own raycast switch off. Ghost below
    // tests the same through its group instead.
    UIFactory::CreateImage("Decor", c)->SetRaycastTarget(false);
    Object* group = UIFactory::CreateRect("Group", c)->GetObject();
    group->GetComponent<eng::RectTransform>()->Stretch();
    group->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
    UIFactory::CreateImage("Ghost", group)->GetRectTransform()->Place({0, 1}, {0, 0}, {200, 200}, {0, 1});
    UIImage* hidden = UIFactory::CreateImage("Hidden", c);
    hidden->GetRectTransform()->Place({0, 0}, {0, 0}, {100, 100}, {0, 0});
    // The inactive image fills the bottom left corner, where the point (50, 50) must fall through
    // to the background.
    hidden->GetObject()->SetActive(false);
    UIImage* viewport = UIFactory::CreateImage("Viewport", c, eng::Color::Clear());
    viewport->SetRaycastTarget(false);
    // The mask covers x 340 to 740 and y 100 to 300. The viewport does not catch the pointer
    // itself, so a hit there can only come from its child.
    viewport->GetRectTransform()->Place({0.5f, 0}, {0, 100}, {400, 200}, {0.5f, 0});
    viewport->GetObject()->AddComponent<eng::RectMask>();
    // Reaches from x 140 to 940, well past the mask on both sides. At (200, 200) the point is
    // inside this rectangle but outside the mask.
    UIFactory::CreateImage("Wide", viewport->GetObject())->GetRectTransform()->SetSizeDelta({800, 100});
    UIImage* spinner = UIFactory::CreateImage("Spinner", c);
    spinner->GetRectTransform()->Place({0.5f, 0.75f}, {0, 0}, {400, 40});
    // A quarter turn about the centre (540, 1440) makes the 400 by 40 strip cover x 520 to 560 and
    // y 1240 to 1640.
    spinner->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    rig.Frame();
  }
  using Object = eng::Object;
  std::string HitAt(Vec2 canvasPoint) const {
    const eng::Graphic* g = rig.ui.Events().Raycast(rig.ToWindow(canvasPoint));
    // A miss gives a null graphic, turned into a word here so that it can be compared and printed
    // like a name.
    return g ? g->GetObject()->Name() : "nothing";
  }
  UIRig rig;
  UIImage* panel;
  Object* play;
  UIImage* badge;
};

TEST(UIHitTest, TopmostCatchingGraphicWinsAtBothWindowSizes) {
  struct Row {
    Vec2 canvasPoint;
    const char* hit;
    const char* why;
  };
  const Row rows[] = {
      {{300, 500}, "Background", "open area"},
      {{540, 960}, "Play", "a graphic that does not catch the pointer lies over it"},
      {{670, 960}, "Badge", "the later sibling draws and catches on top"},
      {{260, 780}, "Panel", "the panel around the button"},
      {{100, 1820}, "Background", "a group that does not block lets the pointer through"},
      {{50, 50}, "Background", "inactive objects are not there"},
      {{200, 200}, "Background", "outside the mask the wide child is cut off"},
      {{400, 200}, "Wide", "inside the mask"},
      {{540, 1600}, "Spinner", "the rotated strip stands upright"},
      {{700, 1440}, "Background", "where the strip would be unrotated"},
  };
  // The points stay in canvas units and HitAt converts them, so the same table must hold at both
  // sizes.
  for (Vec2 window : {Vec2{540, 960}, Vec2{1080, 1920}}) {
    Screen screen(window);
    for (const Row& r : rows) {
      SCOPED_TRACE(::testing::Message() << r.why << " at " << window.x << "x" << window.y);
      EXPECT_EQ(screen.HitAt(r.canvasPoint), r.hit);
    }
  }
}

TEST(UIHitTest, BringingToFrontAndHidingChangeTheWinnerNextFrame) {
  Screen screen({540, 960});
  // Moves the button last within the panel only, which is enough because the badge is its sibling
  // there.
  screen.play->GetTransform()->SetAsLastSibling();
  screen.rig.Frame();
  EXPECT_EQ(screen.HitAt({670, 960}), "Play") << "brought in front of the badge";
  screen.play->GetComponent<UIImage>()->SetEnabled(false);
  screen.rig.Frame();
  // Tested at x 600, where the badge does not reach. At 670 the badge would catch the tap and hide
  // the result.
  EXPECT_EQ(screen.HitAt({600, 960}), "Panel") << "a disabled image no longer catches taps";
  // With the background gone the open area has nothing left to hit, while the panel still counts
  // as UI.
  screen.rig.canvasObject->FindChild("Background")->SetActive(false);
  screen.rig.Frame();
  EXPECT_FALSE(screen.rig.ui.Events().IsOverUI(screen.rig.ToWindow({300, 500})));
  EXPECT_TRUE(screen.rig.ui.Events().IsOverUI(screen.rig.ToWindow({260, 780})));
}

}  // namespace
