// Canvas scaling, rect transform placement at two window sizes, the Transform kept in step, and
// layout groups.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "eng/core/transform.h"
#include "eng/ui/layout_element.h"
#include "eng/ui/layout_group.h"
#include "eng/ui/ui_image.h"
#include "ui_rig.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;
using eng::testing::UIRig;

// Checks canvas scaling, element placement and layout groups by building a UIRig, placing elements
// in canvas units and comparing the window rectangles that come out. Expected rectangles are
// written bottom-left based with y up, then turned by CanvasToWindowRect into window pixels with y
// down. The tests run rig.Frame() after arranging elements and before reading window rectangles,
// because the frame is what lays them out.
void ExpectRect(const Rect& got, const Rect& want, float tol = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.width, want.width, tol);
  EXPECT_NEAR(got.height, want.height, tol);
}

TEST(CanvasScale, ReferenceResolutionBlendsWidthAndHeightInLogSpace) {
  // A match of 0 follows the width ratio and 1 follows the height ratio, against a 1080x1920
  // reference. Values between blend as width ratio^(1 - match) * height ratio^match, so 1080x2400
  // at 0.5 gives sqrt(1 * 1.25) = 1.118.
  struct Row {
    Vec2 screen;
    float match;
    float scale;
  };
  const Row rows[] = {
      {{540, 960}, 0.5f, 0.5f},
      {{1080, 1920}, 0.5f, 1.0f},
      {{1080, 2400}, 0.0f, 1.0f},
      {{1080, 2400}, 1.0f, 1.25f},
      {{1080, 2400}, 0.5f, 1.118034f},
      {{1920, 1080}, 0.5f, 1.0f},  // landscape: width ratio 16/9, height 9/16, geometric mean 1
  };
  for (const Row& r : rows) {
    UIRig rig(r.screen);
    rig.canvas->SetMatchWidthOrHeight(r.match);
    rig.Frame();
    SCOPED_TRACE(r.screen.y);
    EXPECT_NEAR(rig.canvas->ScaleFactor(), r.scale, 1e-4f);
    // The canvas measures the window in its own units, so its size moves against the scale:
    // 1080x2400 at scale 1.25 is a canvas of 864x1920.
    EXPECT_NEAR(rig.canvas->Size().x, r.screen.x / r.scale, 1e-2f);
    EXPECT_NEAR(rig.canvas->Size().y, r.screen.y / r.scale, 1e-2f);
  }
}

TEST(RectTransformLayout, PlacementTableAtTwoWindowSizes) {
  // Place takes anchor, position, size and an optional pivot, which is the centre when left out.
  // The pivot lands on the anchor point plus the position, so the centred row starts at 540 - 100
  // = 440 and 960 - 50 = 910.
  struct Row {
    const char* what;
    std::function<void(UIRig&, RectTransform&)> setup;
    Rect canvasRect;  // bottom-left x, y, width, height in canvas units
  };
  const std::vector<Row> rows = {
      {"centred",
       [](UIRig&, RectTransform& r) {
         r.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
       },
       {440, 910, 200, 100}},
      {"top-right corner with inset",
       [](UIRig&, RectTransform& r) {
         // With the pivot in the top-right corner the negative position is an inset: x = 1080 - 20
         // - 100 = 960, y = 1920 - 30 - 50 = 1840.
         r.Place({1, 1}, {-20, -30}, {100, 50}, {1, 1});
       },
       {960, 1840, 100, 50}},
      {"stretched with insets",
       [](UIRig&, RectTransform& r) {
         // The insets run left, bottom, right, top, leaving 1080 - 10 - 30 = 1040 by 1920 - 20 -
         // 40 = 1860.
         r.Stretch({10, 20, 30, 40});
       },
       {10, 20, 1040, 1860}},
      {"help button on screen (anchored x 0)",
       [](UIRig&, RectTransform& r) {
         r.Place({1, 0.5f}, {0, 0}, {140, 140}, {1, 0.5f});
       },
       {940, 890, 140, 140}},
      {"help button off screen (anchored x 145)",
       [](UIRig&, RectTransform& r) {
         // The right edge is pushed 145 past the canvas edge, more than the width of 140, so the
         // left edge at 1085 clears the 1080 wide canvas.
         r.Place({1, 0.5f}, {145, 0}, {140, 140}, {1, 0.5f});
       },
       {1085, 890, 140, 140}},
      {"child at its panel's bottom-left",
       [](UIRig& rig, RectTransform& r) {
         // The panel's bottom-left is (540 - 300, 960 - 200) = (240, 760). The child's anchor is
         // resolved against the panel, not the canvas, which puts it at (250, 770).
         RectTransform* panel = rig.Rect("panel", {0.5f, 0.5f}, {0, 0}, {600, 400});
         r.GetTransform()->SetParent(panel->GetTransform(), false);
         r.Place({0, 0}, {10, 10}, {50, 50}, {0, 0});
       },
       {250, 770, 50, 50}},
      {"split anchors across the top strip",
       [](UIRig&, RectTransform& r) {
         // The anchors span 1080x192 from y 1728. With split anchors the size delta is added to
         // that span, so -100 leaves 980, centred with 50 on either side.
         r.SetAnchors({0, 0.9f}, {1, 1});
         r.SetSizeDelta({-100, 0});
       },
       {50, 1728, 980, 192}},
      {"scaled twice about a bottom-left pivot",
       [](UIRig&, RectTransform& r) {
         r.Place({0, 0}, {100, 100}, {50, 40}, {0, 0});
         // Scaling grows the rectangle away from the pivot: the corner stays at (100, 100) while
         // 50x40 becomes 100x80.
         r.GetTransform()->SetLocalScale({2, 2, 1});
       },
       {100, 100, 100, 80}},
  };
  // Both windows have the reference aspect, so the canvas is 1080x1920 in each and one expected
  // rectangle serves for both.
  for (Vec2 window : {Vec2{540, 960}, Vec2{1080, 1920}}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << row.what << " at " << window.x << "x" << window.y);
      UIRig rig(window);
      RectTransform* r = eng::UIFactory::CreateRect("e", rig.canvasObject);
      row.setup(rig, *r);
      rig.Frame();
      // Width and height ratios are equal here, so the width alone gives the scale: 0.5 and 1.
      const float s = window.x / 1080.0f;
      ExpectRect(r->WindowRect(), eng::testing::CanvasToWindowRect(row.canvasRect, s, window.y));
    }
  }
}

TEST(RectTransformLayout, TransformFollowsLayoutAndOutsideMovesAreAdopted) {
  UIRig rig;
  // The default window is 540x960, a scale of 0.5. The pivot is at canvas (540 + 100, 960 + 50),
  // which is pixel (320, 505).
  RectTransform* r = rig.Rect("e", {0.5f, 0.5f}, {100, 50}, {10, 10});
  rig.Frame();
  // World positions are screen pixels from the bottom-left.
  EXPECT_EQ(r->GetTransform()->Position(), eng::Vec3(320, 505, 0));
  // No frame runs between this setter and the check, so the Transform has to be updated by the
  // setter or on reading.
  r->SetAnchoredPositionX(-100);
  EXPECT_EQ(r->GetTransform()->Position(), eng::Vec3(220, 505, 0))
      << "a change shows in the Transform at once";
  // A tween or path moving the Transform is taken over by the layout.
  r->GetTransform()->SetPosition({270, 480, 0});
  // The outside move is turned back into an anchored position by this frame: pixel (270, 480) is
  // canvas (540, 960), exactly the anchor, hence (0, 0).
  rig.Frame();
  EXPECT_EQ(r->AnchoredPosition(), Vec2(0, 0));
  EXPECT_NEAR(r->WindowRect().Center().x, 270.0f, 1e-3f);
  Vec2 corners[4];
  // Corners are in screen pixels with y up, index 0 at the bottom-left and 2 at the top-right. The
  // 10 unit square is 5 pixels wide, 2.5 either side of the centre.
  r->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], Vec2(267.5f, 477.5f));
  EXPECT_EQ(corners[2], Vec2(272.5f, 482.5f));
}

TEST(RectTransformLayout, ACanvasInsideACanvasIsLaidOutAndDrawnOnceAsARoot) {
  UIRig rig;
  eng::UIImage* panel = eng::UIFactory::CreateImage("panel", rig.canvasObject);
  panel->GetRectTransform()->Place({0.5f, 0.5f}, {200, 200}, {300, 300});
  eng::Object* popup = eng::UIFactory::CreateCanvas("popup");
  popup->GetTransform()->SetParent(panel->GetTransform(), false);
  popup->GetComponent<eng::Canvas>()->SetSortOrder(5);
  eng::UIImage* corner = eng::UIFactory::CreateImage("corner", popup);
  corner->GetRectTransform()->Place({0, 0}, {0, 0}, {100, 100}, {0, 0});
  rig.Frame();
  // The panel and the corner image make two. Visiting the popup both as the panel's child and as a
  // root would count the corner twice.
  EXPECT_EQ(rig.ui.DrawnGraphics(), 2);
  // The corner sits at the window's bottom-left, not the panel's: 100 units are 50 pixels, so its
  // top is at 960 - 50 = 910.
  ExpectRect(corner->GetRectTransform()->WindowRect(), {0, 910, 50, 50});
  // Without drawing the layout and the hit areas still happen.
  rig.ui.SetDrawing(false);
  // The new pivot lowers the image by half its height, 25 pixels, so a rectangle left over from
  // the earlier frame could not pass the check below.
  corner->GetRectTransform()->Place({0, 0}, {0, 0}, {100, 100}, {0, 0.5f});
  rig.Frame();
  EXPECT_EQ(rig.ui.DrawnGraphics(), 0);
  EXPECT_EQ(rig.ui.HitTargets().size(), 2u);
  ExpectRect(corner->GetRectTransform()->WindowRect(), {0, 935, 50, 50});
  rig.ui.SetDrawing(true);
  EXPECT_EQ(corner->GetTransform()->Position(), eng::Vec3(0, 0, 0))
      << "screen pixels, not offset by the panel";
}

TEST(LayoutGroups, RowsColumnsAndGridsPlaceChildren) {
  struct Expect {
    const char* child;
    Rect canvasRect;
  };
  // One panel serves the three groups in turn. Each group and its children are destroyed before
  // the next is added, so that a single group arranges the panel at a time.
  UIRig rig;
  // A 500x300 panel whose bottom-left is at the canvas origin.
  RectTransform* panel = rig.Rect("panel", {0, 0}, {0, 0}, {500, 300});
  // The rectangle was placed with a centred pivot; moving the pivot afterwards brings its
  // bottom-left onto the anchor.
  panel->SetPivot({0, 0});
  const auto kids = [&](const char* prefix, int n, Vec2 size) {
    for (int i = 0; i < n; ++i) {
      // Children start centred in the panel, so the expected places can only come from the group.
      rig.Rect(std::string(prefix) + std::to_string(i), {0.5f, 0.5f}, {0, 0}, size, panel->GetObject());
    }
  };
  const auto check = [&](const std::vector<Expect>& want) {
    rig.Frame();
    for (const Expect& e : want) {
      SCOPED_TRACE(e.child);
      auto* rt = panel->GetObject()->FindChild(e.child)->GetComponent<RectTransform>();
      ExpectRect(rt->WindowRect(), eng::testing::CanvasToWindowRect(e.canvasRect, 0.5f, 960.0f));
    }
  };

  auto* row = panel->GetObject()->AddComponent<eng::HorizontalLayoutGroup>();
  // This leaves an inner area of 480x260 starting at (10, 20). A 50 tall child centred in it has y
  // = 20 + (260 - 50) / 2 = 125.
  row->padding = {10, 10, 20, 20};
  row->spacing = 5;
  row->childAlignment = eng::Alignment::MiddleCenter;
  kids("h", 3, {100, 50});
  // An ignored child takes neither width nor spacing, so h0 and h2 are laid out as neighbours.
  panel->GetObject()->FindChild("h1")->AddComponent<eng::LayoutElement>()->ignoreLayout = true;
  // Two children of 100 + 5 spacing = 205 wide, centred in 480: x from 147.5; centred vertically.
  check({{"h0", {147.5f, 125, 100, 50}}, {"h2", {252.5f, 125, 100, 50}}});

  // The group now sets the children's sizes instead of keeping their 100x50. Each gets (480 - 5) /
  // 2 = 237.5, and h2 starts at 10 + 237.5 + 5 = 252.5.
  row->childControlWidth = true;
  row->childForceExpandWidth = true;
  row->childControlHeight = true;
  row->childForceExpandHeight = true;
  // Leftover 275 shared: each 237.5 wide; heights fill 260.
  check({{"h0", {10, 20, 237.5f, 260}}, {"h2", {252.5f, 20, 237.5f, 260}}});

  DestroyImmediate(row);
  // The old children have to go too, or the column would stack them along with its own.
  for (const char* n : {"h0", "h1", "h2"}) eng::DestroyImmediate(panel->GetObject()->FindChild(n));
  auto* column = panel->GetObject()->AddComponent<eng::VerticalLayoutGroup>();
  column->spacing = 10;
  // The right edge gives x = 500 - 80 = 420. The first child is on top, at y = 40 + 10 = 50.
  column->childAlignment = eng::Alignment::LowerRight;
  kids("v", 2, {80, 40});
  // Stacked from the top down, packed to the bottom-right: 90 tall block ending at y 0.
  check({{"v0", {420, 50, 80, 40}}, {"v1", {420, 0, 80, 40}}});

  DestroyImmediate(column);
  for (const char* n : {"v0", "v1"}) eng::DestroyImmediate(panel->GetObject()->FindChild(n));
  auto* grid = panel->GetObject()->AddComponent<eng::GridLayoutGroup>();
  // The cell size replaces the children's own 1x1.
  grid->cellSize = {100, 100};
  grid->spacing = {10, 20};
  grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  // Child i goes to column i % 3 and row i / 3. For g4 that is column 1, row 1: x = 100 + 10 =
  // 110, y = 300 - 100 - 20 - 100 = 80.
  grid->constraintCount = 3;
  kids("g", 5, {1, 1});
  // Row by row from the top-left: the fifth cell is the second of row two.
  check({{"g0", {0, 200, 100, 100}}, {"g2", {220, 200, 100, 100}}, {"g4", {110, 80, 100, 100}}});
}

}  // namespace
