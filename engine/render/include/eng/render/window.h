// Window: the SDL window and its GL context (3.3 core on desktop, ES 3.0 on phones).
#pragma once

#include <memory>
#include <string>

#include "eng/core/math.h"
#include "eng/core/result.h"

namespace eng {

/// How the window opens. Sizes in window points.
struct WindowDef {
  std::string title = "Recess";
  int width = 540;  ///< portrait phone shape by default
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  ///< for off-screen tests: the context works, nothing shows
};

class Window {
 public:
  /// Opens the window and makes its GL context current. Fails when no display or no suitable GL exists.
  static Result<std::unique_ptr<Window>> Create(const WindowDef& def = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size in window points.
  IVec2 Size() const;
  /// Size of the drawable in pixels (larger than Size on high-density screens).
  IVec2 DrawableSize() const;
  /// Asks for a new size in window points (each at least 1).
  void Resize(int width, int height);
  void SetTitle(const std::string& title);
  /// Turns waiting for the display's refresh on or off; returns false when the driver refuses.
  bool SetVsync(bool on);
  bool Vsync() const;
  /// True when the context is GL ES (shaders then start with "#version 300 es").
  bool IsGles() const;
  /// The driver's GL_RENDERER text ("llvmpipe (LLVM 15.0.7, 256 bits)", a GPU's name, ...).
  std::string GlRendererName() const;
  /// Shows the frame just drawn.
  void Swap();
  /// The SDL_Window*, for the input layer.
  void* NativeHandle() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
