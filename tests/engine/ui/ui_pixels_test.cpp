// A demo screen drawn by the GL renderer and read back: a button, a half-filled bar and coloured
// text land on their pixels. Skips where no display exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "eng/ui/button.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_system.h"

namespace {

using eng::Color;
using eng::Vec2;

// Draws a small screen into a hidden window, reads the pixels back and compares chosen ones with
// the expected colours. Near compares red, green and blue within a tolerance and leaves alpha out.
// The renderer is created on the window and then handed to the world, whose single frame draws the
// whole UI before the readback.
bool Near(const Color& a, const Color& b, float tolerance = 0.08f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

TEST(UIPixels, DemoScreenDrawsButtonBarAndColouredText) {
  auto window =
      eng::Window::Create({.title = "ui", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) GTEST_SKIP() << window.ErrorText();
  auto renderer = eng::Renderer::CreateGl(*window.Value(), {.msaaSamples = 0});
  if (!renderer) GTEST_SKIP() << renderer.ErrorText();
  {
    // The inner block ends the world, and with it the installed render system, while the window
    // declared outside is still alive.
    eng::World world;
    auto& render = eng::RenderSystem::Install(world, std::move(renderer).Value());
    // The frame is only read back. After a buffer swap GL no longer guarantees the contents of the
    // back buffer.
    render.SetPresent(false);
    eng::UISystem::Install(world);
    eng::Object* canvas = eng::UIFactory::CreateCanvas("Canvas");

    const Color green(0.2f, 0.75f, 0.3f, 1.0f);
    eng::Button* play = eng::UIFactory::CreateButton("Play", canvas, "PLAY", green);
    // The centre is at canvas (540, 1440), which is pixel (270, 960 - 720) = (270, 240), and the
    // size is 250x80 pixels.
    play->GetRectTransform()->Place({0.5f, 0.75f}, {0, 0}, {500, 160});

    eng::UIImage* track = eng::UIFactory::CreateImage("Track", canvas, Color::Gray());
    // On screen this is 400x40 pixels, x 70 to 470 and y 460 to 500.
    track->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {800, 80});
    eng::UIImage* fill = eng::UIFactory::CreateImage("Fill", track->GetObject(), Color::Red());
    // Stretched without insets, the fill has the track's rectangle, so half of it ends at the
    // centre, x 270, and the gray track shows beyond.
    fill->GetRectTransform()->Stretch();
    fill->SetType(eng::ImageType::Filled);
    fill->SetFillMethod(eng::FillMethod::Horizontal);
    fill->SetFillAmount(0.5f);

    eng::Text* label = eng::UIFactory::CreateText("Survivors", canvas, "<color=#E0FF00>456</color>", 120);
    // The label's box is centred on pixel (270, 720) and measures 300x100, the area scanned for
    // its colour below.
    label->GetRectTransform()->Place({0.5f, 0.25f}, {0, 0}, {600, 200});

    world.Frame(1.0f / 60.0f);
    // A picture is saved only when the variable is set, and a failed save does not fail the test.
    if (const char* shot = std::getenv("RECESS_UI_SHOT")) (void)render.GetRenderer().SaveScreenshot(shot);
    auto image = render.GetRenderer().ReadPixels();
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    const eng::Image& px = image.Value();
    ASSERT_EQ(px.width, 540);
    ASSERT_EQ(px.height, 960);
    // Canvas units are halved on this 540x960 window; y counts down from the top.
    EXPECT_TRUE(Near(px.At(270 - 110, 240), green)) << "the button's body, left of its label";
    // The button spans x 145..395 and y 200..280; its corners are rounded with a 12-pixel radius.
    EXPECT_TRUE(Near(px.At(155, 210), green)) << "inside the rounded corner";
    // The corner's arc is centred on (157, 212). This pixel is about 15.6 away, outside the radius
    // of 12, while (155, 210) is under 3 away.
    EXPECT_TRUE(Near(px.At(146, 201), Color::Black())) << "cut off by the rounding";
    EXPECT_TRUE(Near(px.At(270 - 200, 480), Color::Red())) << "the filled half of the bar";
    EXPECT_TRUE(Near(px.At(270 + 100, 480), Color::Gray())) << "the empty half";
    EXPECT_TRUE(Near(px.At(270 - 240, 480), Color::Black())) << "left of the bar";
    // Glyph shapes and their blended edges vary, so matching pixels are counted instead of testing
    // fixed positions.
    int lime = 0;
    for (int y = 720 - 50; y < 720 + 50; ++y) {
      for (int x = 270 - 150; x < 270 + 150; ++x) {
        if (Near(px.At(x, y), Color::FromHex(0xE0FF00), 0.1f)) ++lime;
      }
    }
    EXPECT_GT(lime, 500) << "the tagged colour shows in the label's strokes";
    // The scan ends at y 600, above the label's box at 670, so the tag's colour must not have
    // leaked into the button or the bar. Every third column is enough for that.
    int limeElsewhere = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 540; x += 3) {
        if (Near(px.At(x, y), Color::FromHex(0xE0FF00), 0.1f)) ++limeElsewhere;
      }
    }
    EXPECT_EQ(limeElsewhere, 0);
  }
}

}  // namespace
