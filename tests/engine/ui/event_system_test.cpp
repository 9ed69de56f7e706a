// Pointer events: order, clicks, drags taking over, selection, pointer-over-UI and button tints.
#include "eng/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/ui/button.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/ui_image.h"
#include "ui_rig.h"

namespace {

using eng::PointerEventData;
using eng::Vec2;
using eng::testing::UIRig;

// Shared by the probes and global, so EventRig clears it once it is built. Otherwise lines from an
// earlier row or test would leak into the next.
std::vector<std::string> gLog;

/// Records every pointer event it gets, by its object's name.
class Probe : public eng::UIComponent {
 public:
  // The mask tells the event system which events this object takes. An event left out of it can go
  // to a parent instead, which is how a drag over the item reaches the list.
  uint32_t PointerEvents() const override { return mask; }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
  void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
  void OnDrag(const PointerEventData&) override { Note("drag"); }
  void OnEndDrag(const PointerEventData&) override { Note("end"); }
  uint32_t mask = eng::kPointerDown | eng::kPointerUp | eng::kPointerClick;

 private:
  void Note(const char* what) { gLog.push_back(GetObject()->Name() + ":" + what); }
};

// Nests a click target inside a drag target, so that one press can be claimed by either, depending
// on how the pointer moves.
struct EventRig : UIRig {
  EventRig() {
    // A scrolling list (drag handler) holding an item (down/up/click handler), in the centre.
    list = eng::UIFactory::CreateImage("List", canvasObject, eng::Color::Gray());
    list->GetRectTransform()->SetSizeDelta({800, 800});
    // The list takes only drag events; the item keeps the default mask of down, up and click. The
    // two sets do not overlap.
    list->GetObject()->AddComponent<Probe>()->mask = eng::kBeginDrag | eng::kDrag | eng::kEndDrag;
    item = eng::UIFactory::CreateImage("Item", list->GetObject(), eng::Color::White());
    item->GetRectTransform()->SetSizeDelta({400, 200});
    item->GetObject()->AddComponent<Probe>();
    // One frame runs before the tests send input, and the log is emptied after it, so a test
    // starts from a built screen and no entries.
    Frame();
    gLog.clear();
  }
  Vec2 Centre() const { return ToWindow({540, 960}); }
  eng::UIImage* list;
  eng::UIImage* item;
};

TEST(UIEvents, OrderOfATapADragAndAPressThatWandersOff) {
  struct Row {
    const char* what;
    std::vector<Vec2> path;  // window-pixel offsets from the centre: down, moves..., up
    std::vector<std::string> log;
  };
  // In the drag row the move to 30 passes the threshold: the list begins, the item gets its up
  // without a click, and the drag is reported. The move to 60 adds the second drag and the release
  // adds the end. In the last row the pointer leaves only with the release, so no drag starts; the
  // item still gets its up, but no click.
  const std::vector<Row> rows = {
      {"tap", {{0, 0}, {0, 0}}, {"Item:down", "Item:up", "Item:click"}},
      {"small wobble below the drag threshold",
       {{0, 0}, {4, 3}, {4, 3}},
       {"Item:down", "Item:up", "Item:click"}},
      {"drag: the list takes the press",
       {{0, 0}, {30, 0}, {60, 0}, {60, 0}},
       {"Item:down", "List:begin", "Item:up", "List:drag", "List:drag", "List:end"}},
      {"released outside the item", {{0, 0}, {0, 0}, {0, 150}}, {"Item:down", "Item:up"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EventRig rig;
    rig.script.PointerDown(rig.Centre() + r.path.front()).NextFrame();
    // Handles just the points between the first and last. A two-point path such as the tap skips
    // the loop.
    for (size_t i = 1; i + 1 < r.path.size(); ++i)
      rig.script.PointerMove(rig.Centre() + r.path[i]).NextFrame();
    rig.script.PointerUp(rig.Centre() + r.path.back());
    // Each path point before the release takes one frame; the extra ones make sure the release has
    // been handled before the log is compared.
    rig.Frame(static_cast<int>(r.path.size()) + 1);
    EXPECT_EQ(gLog, r.log);
  }
}

TEST(UIEvents, PressAndReleaseInOneFrameStillClick) {
  EventRig rig;
  // No NextFrame between the two, so both arrive in one frame. Reading only the button's final
  // state would miss the press.
  rig.script.PointerDown(rig.Centre()).PointerUp(rig.Centre());
  rig.Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
}

TEST(UIEvents, ButtonsClickOnlyWhileInteractableAndBeforeUpdate) {
  UIRig rig;
  eng::Button* time = eng::UIFactory::CreateButton("Time", rig.canvasObject, "+25s");
  int clicks = 0;
  time->onClick.Add([&] { ++clicks; });
  // The button needs a frame on the canvas before the taps are aimed at it.
  rig.Frame();
  const Vec2 at = rig.ToWindow({540, 960});
  rig.script.Tap(at);
  rig.Frame(2);
  EXPECT_EQ(clicks, 1);
  time->SetInteractable(false);
  rig.script.Tap(at);
  rig.Frame(2);
  EXPECT_EQ(clicks, 1);
  // The button's own switch is turned back on first, so that the group is the only thing left that
  // can block the next tap.
  time->SetInteractable(true);
  rig.canvasObject->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
  rig.script.Tap(at);
  rig.Frame(2);
  EXPECT_EQ(clicks, 1) << "a group above switches interaction off";
}

TEST(UIEvents, SelectionFollowsPressesAndPointerOverUiFollowsThePrimaryPointer) {
  UIRig rig;
  eng::UIFactory::CreateButton("Time", rig.canvasObject, "+25s");
  rig.Frame();
  eng::EventSystem& events = rig.ui.Events();
  const Vec2 button = rig.ToWindow({540, 960});
  const Vec2 empty = rig.ToWindow({100, 100});
  rig.script.PointerDown(button);
  rig.Frame();
  // The press is already known to the event system before any Update of this frame.
  EXPECT_EQ(events.CurrentSelectedName(), "Time");
  EXPECT_TRUE(events.IsPointerOverUI());
  rig.script.PointerUp(button).NextFrame().PointerMove(empty);
  // The first frame handles the release over the button, the second the move to the empty spot.
  rig.Frame(2);
  EXPECT_EQ(events.CurrentSelectedName(), "Time") << "selection stays after the release";
  EXPECT_FALSE(events.IsPointerOverUI());
  rig.script.Tap(empty);
  rig.Frame(2);
  EXPECT_EQ(events.CurrentSelectedName(), "") << "a press elsewhere clears it";
  // A finger counts the same as the mouse: the first touch is the primary pointer.
  rig.script.TouchDown(5, button);
  rig.Frame();
  EXPECT_TRUE(events.IsPointerOverUI());
  EXPECT_EQ(events.CurrentSelectedName(), "Time");
}

TEST(UIEvents, ButtonTintFollowsHoverPressAndDisabledStates) {
  UIRig rig;
  eng::Button* b = eng::UIFactory::CreateButton("B", rig.canvasObject, "OK", eng::Color::White());
  const eng::Graphic* g = b->TargetGraphic();
  ASSERT_NE(g, nullptr);
  rig.Frame();
  const Vec2 at = rig.ToWindow({540, 960});
  struct Step {
    const char* what;
    std::function<void()> act;
    eng::Color tint;
  };
  // A default-made block serves as the expected colours, since the button's own colours are left
  // untouched.
  const eng::ColorBlock colors;
  // The steps build on each other: each starts in the state the one before left. After the release
  // the pointer is still over the button, so the tint returns to highlighted, not normal.
  const std::vector<Step> steps = {
      {"normal", [] {}, colors.normal},
      {"hovered", [&] { rig.script.PointerMove(at); }, colors.highlighted},
      {"pressed", [&] { rig.script.PointerDown(at); }, colors.pressed},
      {"released", [&] { rig.script.PointerUp(at); }, colors.highlighted},
      {"left",
       [&] {
         rig.script.PointerMove(rig.ToWindow({100, 100}));
       },
       colors.normal},
      {"disabled", [&] { b->SetInteractable(false); }, colors.disabled},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    rig.Frame(12);  // past the 0.1 s fade
    // Compared exactly, which works only once the fade has fully arrived at its target colour.
    EXPECT_EQ(g->Tint(), s.tint);
  }
}

}  // namespace
