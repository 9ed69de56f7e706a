// A world with input and UI systems, a scripted pointer and one canvas, for UI tests.
#pragma once

#include <string>

#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/input/input_system.h"
#include "eng/ui/canvas.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_factory.h"
#include "eng/ui/ui_system.h"

namespace eng::testing {

struct UIRig {
  /// @param window window size in pixels (the UI follows the input system's window without a renderer)
  explicit UIRig(Vec2 window = {540.0f, 960.0f}) {
    input.SetWindowSize(window);
    canvasObject = UIFactory::CreateCanvas("Canvas");
    canvas = canvasObject->GetComponent<Canvas>();
  }
  World world;
  InputSystem& input = InputSystem::Install(world);
  UISystem& ui = UISystem::Install(world);
  ScriptedInput& script = input.UseScripted();
  Object* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
  }
  /// A canvas point (canvas units, y up) in window pixels for the current window.
  Vec2 ToWindow(Vec2 canvasPoint) const { return canvas->CanvasToWindow(canvasPoint); }
  /// An element under `parent` (the canvas when null) placed at an anchor point.
  RectTransform* Rect(const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                      Object* parent = nullptr) {
    RectTransform* rt = UIFactory::CreateRect(name, parent ? parent : canvasObject);
    rt->Place(anchor, position, size);
    return rt;
  }
};

/// A canvas-space rectangle (bottom-left x, y, width, height) in window pixels at scale `s` for a
/// window `height` pixels tall.
inline Rect CanvasToWindowRect(const Rect& c, float s, float height) {
  return {c.x * s, height - (c.y + c.height) * s, c.width * s, c.height * s};
}

}  // namespace eng::testing
