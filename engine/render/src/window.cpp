// Window: SDL video start-up, the GL context (3.3 core, or ES 3.0 on Android and WebGL2), vsync and swapping.
#include "eng/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "eng/core/log.h"

namespace eng {

// Owns an SDL window, its GL context and one start of SDL's video subsystem. Create sets these up
// in order and, when a step fails, undoes the earlier ones by hand, because Impl only holds raw
// handles and frees nothing. Once the Window object exists, its destructor does that work in
// reverse order. The remaining methods act on the stored handles or on the current GL context.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
  bool vsync = false;
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  // Balances the SDL_InitSubSystem call in Create. SDL counts these calls, so other users of video
  // keep it running.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Result<std::unique_ptr<Window>> Window::Create(const WindowDef& def) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Error{fmt::format("Window::Create: no video device ({})", SDL_GetError())};
  }
  auto impl = std::make_unique<Impl>();
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
  impl->gles = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  // GL attributes affect only windows and contexts made afterwards, so these calls have to stay
  // above SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own framebuffers; the window's needs colour only.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // With high DPI allowed, the drawable can have more pixels than the window has units, which is
  // why Size and DrawableSize are separate.
  Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, def.width), std::max(1, def.height), flags);
  if (!impl->window) {
    // Copied before the clean-up, since further SDL calls may replace the error text.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Error{fmt::format("Window::Create: cannot open a window ({})", reason)};
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Error{fmt::format("Window::Create: no GL 3.3 / ES 3.0 context ({})", reason)};
  }
  // The swap interval belongs to the current context, so this must come before SetVsync.
  SDL_GL_MakeCurrent(impl->window, impl->context);
  auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
  // The result is ignored on purpose of control flow: a refused vsync setting is logged but does
  // not fail Create.
  window->SetVsync(def.vsync);
  return window;
}

IVec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

IVec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  // At least 1 each way, so callers can divide by the size. On a display with 2x scaling, an 800 x
  // 600 window can give 1600 x 1200 here.
  return {std::max(1, w), std::max(1, h)};
}

void Window::Resize(int width, int height) {
  SDL_SetWindowSize(impl_->window, std::max(1, width), std::max(1, height));
}
void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(impl_->window, title.c_str());
}

bool Window::SetVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    Log::Warning("Window::SetVsync: the driver refused vsync {} ({})", on ? "on" : "off", SDL_GetError());
    return false;
  }
  // Stored only after the driver accepts, so Vsync() reports the last setting that took effect.
  impl_->vsync = on;
  return true;
}

bool Window::Vsync() const {
  return impl_->vsync;
}
bool Window::IsGles() const {
  return impl_->gles;
}
std::string Window::GlRendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  // glGetString can return null, for instance without a current context, and a std::string must
  // not be built from null.
  return name ? reinterpret_cast<const char*>(name) : "";
}
void Window::Swap() {
  SDL_GL_SwapWindow(impl_->window);
}
void* Window::NativeHandle() const {
  return impl_->window;
}

}  // namespace eng
