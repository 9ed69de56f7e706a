// The portrait screen in any window: the 1080x1920 layout keeps its shape, centred between bars, and a
// tap lands on the button drawn under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "eng/input/input_system.h"
#include "eng/input/scripted_input.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/ui/canvas.h"
#include "eng/ui/event_system.h"
#include "eng/ui/graphic.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_system.h"
#include "ui/ui_main_lobby.h"
#include "ui/ui_top.h"
#include "ui_fixture.h"

namespace game::test {
namespace {

// Runs the lobby in several window sizes with a null renderer, which does the layout arithmetic
// without drawing to a real window. Each button's centre goes from layout to window coordinates
// through the renderer's frame area, then back through the UI system into a raycast, so a mismatch
// between drawing and input shows up as a wrong hit. SetUp gives the renderer and the input system
// the same window size, which both directions depend on.
class Letterbox : public UiFixture, public ::testing::WithParamInterface<eng::IVec2> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    const eng::IVec2 window = GetParam();
    std::unique_ptr<eng::Renderer> renderer = eng::Renderer::CreateNull(window);
    renderer->SetFrameShape(1080.0f / 1920.0f, 1.0f);
    eng::RenderSystem::Install(*world_, std::move(renderer));
    eng::InputSystem::Get()->SetWindowSize(eng::Vec2(window));
  }
};

/// The window point (input points) over the centre of what `button` draws.
eng::Vec2 DrawnCentre(const eng::Button* button) {
  // The rectangle is relative to the picture, not the window; FrameToWindow accounts for the bars
  // around it.
  const eng::Rect r = button->GetObject()->GetComponent<eng::RectTransform>()->WindowRect();
  return eng::RenderSystem::Current()->GetRenderer().Area().FrameToWindow(r.Center());
}

TEST_P(Letterbox, ThePortraitLayoutKeepsItsShapeAndTapsLandOnWhatIsDrawn) {
  const eng::IVec2 window = GetParam();
  UiController* ui = BuildUi();
  Frames(5.5f);  // the splash has gone
  ui->uiMainLobby->Show(true, true);
  Frames(0.5f);

  const eng::FrameArea area = eng::RenderSystem::Current()->GetRenderer().Area();
  EXPECT_NEAR(area.shown.width / area.shown.height, 1080.0f / 1920.0f, 0.005f);
  // One side has to fill the window. At 910x540 the height does, and the width is about 540 * 1080
  // / 1920 = 304, leaving roughly 303 on each side.
  EXPECT_TRUE(area.shown.width == static_cast<float>(window.x) ||
              area.shown.height == static_cast<float>(window.y))
      << "as large as the window allows";
  const eng::Canvas* screens = ui->GetObject()->FindChild("Screens")->GetComponent<eng::Canvas>();
  EXPECT_NEAR(screens->Size().x, 1080.0f, 2.0f);
  EXPECT_NEAR(screens->Size().y, 1920.0f, 2.0f);

  // Every lobby button is hit where it is drawn in the window.
  eng::EventSystem* events = eng::EventSystem::Current();
  const eng::UISystem* uiSystem = eng::UISystem::Get();
  const eng::Button* buttons[] = {ui->uiMainLobby->BtnPlay(), ui->uiMainLobby->btnSkin.Get(),
                                  ui->uiMainLobby->btnLuckySpin.Get(), ui->uiMainLobby->btnGift.Get(),
                                  ui->uiTop->btnSetting.Get()};
  for (const eng::Button* button : buttons) {
    ASSERT_NE(button, nullptr);
    const eng::Vec2 at = DrawnCentre(button);
    EXPECT_TRUE(area.shown.Contains(at));
    const eng::Graphic* hit = events->Raycast(uiSystem->InputToScreen(at));
    ASSERT_NE(hit, nullptr) << button->GetObject()->Name();
    // The topmost graphic may be a label or icon inside the button, so a descendant counts as a
    // hit too.
    EXPECT_TRUE(hit->GetObject() == button->GetObject() ||
                hit->GetTransform()->IsChildOf(button->GetTransform()))
        << button->GetObject()->Name() << " at " << at.x << ", " << at.y << " hits "
        << hit->GetObject()->Name();
  }
  // Needs a side bar at least 2 wide so that x = 1 falls inside it; of the windows below, only
  // 910x540 has one.
  if (area.shown.x >= 2.0f) {
    EXPECT_EQ(events->Raycast(uiSystem->InputToScreen({1.0f, area.shown.Center().y})), nullptr)
        << "the bar beside the picture holds nothing";
  }

  // And a tap there presses it.
  eng::InputSystem::Get()->UseScripted().Tap(DrawnCentre(ui->uiMainLobby->BtnPlay())).NextFrame(2);
  Frames(0.1f);
  // Exactly one call: the tap must reach the button and must not press it twice.
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "loadLevel"), 1);
}

// The first three windows are 9:16 and have no bars; the last is wider than tall. The lambda names
// each case by its size, such as 910x540, since test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, Letterbox,
                         ::testing::Values(eng::IVec2{540, 960}, eng::IVec2{720, 1280},
                                           eng::IVec2{1080, 1920}, eng::IVec2{910, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace game::test
