// The lobby drawn by the GL renderer and read back: a green PLAY button at the bottom and the day
// label in white on its red ribbon at the top. Skips where no display exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "content/ui/ui_root_builder.h"
#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "eng/ui/text.h"
#include "ui/game_flow_hooks.h"
#include "ui/loading_start_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_lobby.h"
#include "ui_world.h"

// The GL driver leaks a few allocations from code it unloads again; the UI code itself is
// leak-checked by the headless tests.
extern "C" const char* __lsan_default_options() {
  return "detect_leaks=0";
}

namespace game {
namespace {

int Count(const eng::Image& px, int x0, int y0, int x1, int y1,
          const std::function<bool(const eng::Color&)>& match) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += match(px.At(x, y)) ? 1 : 0;
  }
  return n;
}

TEST(LobbyPixels, GreenPlayButtonAndTheDayLabel) {
  auto window =
      eng::Window::Create({.title = "lobby", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) GTEST_SKIP() << window.ErrorText();
  auto renderer = eng::Renderer::CreateGl(*window.Value(), {.msaaSamples = 0});
  if (!renderer) GTEST_SKIP() << renderer.ErrorText();
  auto store = eng::KeyValueStore::OpenInMemory();
  ASSERT_TRUE(store);
  eng::Preferences::Install(&store.Value());
  {
    eng::World world;
    auto& render = eng::RenderSystem::Install(world, std::move(renderer).Value());
    render.SetPresent(false);
    test::InstallUiSystems(world);
    eng::CreateObject("PlayerData")->AddComponent<PlayerDataManager>()->SetKey(2);
    GameFlowHooks::Current().displayLevel = [] { return 7; };
    eng::Object* main = eng::CreateObject("Main");
    UiController* ui = BuildUiRoot(*main);
    world.Advance(5.5f, 1.0f / 30.0f);  // the splash has gone
    ui->uiMainLobby->Show(true, true);
    world.Advance(1.0f, 1.0f / 30.0f);
    ASSERT_EQ(ui->uiMainLobby->txtCurentLevel->GetText(), "DAY 7");
    if (const char* shot = std::getenv("RECESS_UI_SHOT")) (void)render.GetRenderer().SaveScreenshot(shot);
    auto image = render.GetRenderer().ReadPixels();
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    const eng::Image& px = image.Value();
    ASSERT_EQ(px.width, 540);

    auto green = [](const eng::Color& c) { return c.g > 0.6f && c.g > c.r + 0.35f && c.g > c.b + 0.25f; };
    auto red = [](const eng::Color& c) { return c.r > 0.75f && c.r > c.g + 0.4f && c.r > c.b + 0.25f; };
    auto white = [](const eng::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    auto ink = [](const eng::Color& c) { return c.r < 0.2f && c.g < 0.15f && c.b < 0.25f; };
    // PLAY: 330 x 110 pixels centred 165 pixels above the bottom edge.
    EXPECT_GT(Count(px, 115, 750, 175, 840, green), 3000) << "the button's body left of its label";
    EXPECT_GT(Count(px, 190, 760, 350, 830, white), 1500) << "the PLAY label";
    // The side columns (the green upgrade button among them) stay clear of the middle.
    EXPECT_EQ(Count(px, 150, 600, 390, 700, green), 0) << "nothing green above the button";
    // The ribbon: 320 x 95 pixels centred 165 pixels below the top edge.
    EXPECT_GT(Count(px, 120, 125, 420, 205, red), 5000) << "the red ribbon";
    EXPECT_GT(Count(px, 160, 130, 380, 200, white), 1500) << "the white day label";
    EXPECT_GT(Count(px, 160, 130, 380, 200, ink), 500) << "its dark outline";
  }
  eng::Preferences::Install(nullptr);
  GameFlowHooks::Reset();
}

}  // namespace
}  // namespace game
