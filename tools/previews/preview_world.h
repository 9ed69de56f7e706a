// A world for the preview programs of the games: a hidden window and GL renderer, the game's engine
// systems, a red-light field to stand things on, and pictures taken from a given point of view.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "characters/camera_controller.h"
#include "content/game_systems.h"
#include "content/redlight/red_light_scenes.h"
#include "eng/core/math.h"
#include "eng/core/world.h"
#include "eng/render/camera.h"
#include "eng/render/render_system.h"
#include "eng/render/window.h"
#include "eng/ui/canvas.h"

namespace game::preview {

/// A picture: the file name and where the main camera looks from and at.
struct Shot {
  std::string file;
  eng::Vec3 from{0.0f};
  eng::Vec3 at{0.0f, 0.0f, 1.0f};
  float fov = 55.0f;
};

class PreviewWorld {
 public:
  static constexpr float kStep = 1.0f / 50.0f;

  /// Opens the 540 x 960 window the pictures are drawn in; null (reported) when there is no display.
  static std::unique_ptr<eng::Window> OpenWindow(const char* title) {
    auto window =
        eng::Window::Create({.title = title, .width = 540, .height = 960, .vsync = false, .hidden = true});
    if (!window) {
      std::fprintf(stderr, "%s\n", window.ErrorText().c_str());
      return nullptr;
    }
    return std::move(window).Value();
  }

  PreviewWorld(eng::Window& window, std::string dir) : dir_(std::move(dir)) {
    auto gl = eng::Renderer::CreateGl(window);
    InstallGameSystems(world, {.renderer = gl ? std::move(gl).Value() : nullptr});
    render_ = world.GetSystem<eng::RenderSystem>();
    render_->SetPresent(false);
  }

  /// Builds `variant` and lets it settle; its display is switched off and its camera left where the
  /// pictures put it.
  void LoadField(const redlight::RedLightVariant& variant) {
    redlight::RedLightVariant v = variant;
    world.SetBuildScenes({{v.name, [v](eng::Scene& scene) { redlight::BuildRedLightScene(scene, v); }}});
    world.LoadSceneNow(0);
    world.Advance(1.5f, kStep);
    for (auto* canvas : world.FindObjectsOfType<eng::Canvas>()) canvas->SetEnabled(false);
    for (auto* rig : world.FindObjectsOfType<CameraController>()) rig->SetEnabled(false);
  }

  /// Points the main camera (if any is on) as `shot` says, draws a frame and writes the PNG.
  bool Take(const Shot& shot) {
    if (eng::Camera* camera = eng::Camera::Main(); camera && shot.fov > 0.0f) {
      camera->SetFieldOfView(shot.fov);
      camera->GetTransform()->SetPosition(shot.from);
      camera->GetTransform()->LookAt(shot.at);
    }
    world.Frame(1.0f / 60.0f);
    const std::string path = dir_ + "/" + shot.file;
    if (!render_ || !render_->GetRenderer().SaveScreenshot(path)) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
  }

  eng::World world;

 private:
  std::string dir_;
  eng::RenderSystem* render_ = nullptr;
};

}  // namespace game::preview
