// Opens a hidden window with a GL renderer for pixel tests, or skips the test when no display exists.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "eng/core/world.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"

namespace eng::testing {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto window =
        Window::Create({.title = "test", .width = 160, .height = 120, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << window.ErrorText();
    window_ = std::move(window).Value();
    auto renderer = Renderer::CreateGl(*window_, {.msaaSamples = 0});
    if (!renderer) GTEST_SKIP() << renderer.ErrorText();
    world_ = std::make_unique<World>();
    system_ = &RenderSystem::Install(*world_, std::move(renderer).Value());
    system_->SetPresent(false);
  }
  void TearDown() override {
    world_.reset();
    window_.reset();
  }
  /// Draws one frame and returns its pixels.
  Image Draw() {
    world_->Frame(1.0f / 60.0f);
    auto image = system_->GetRenderer().ReadPixels();
    EXPECT_TRUE(image.Ok());
    return image ? image.Value() : Image{};
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  RenderSystem* system_ = nullptr;
};

/// True when every channel of a and b differs by at most `tolerance`.
inline bool Near(const Color& a, const Color& b, float tolerance = 0.06f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace eng::testing
