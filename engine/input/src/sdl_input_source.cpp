// Input from the window layer's event queue, translated into our raw events.
#include "eng/input/sdl_input_source.h"

#include <SDL.h>

#include "eng/core/log.h"

namespace eng {
namespace {

// Drains SDL's event queue and appends engine events to the caller's vector, in the order SDL
// delivers them. Poll hands each SDL_Event to Impl::Translate, which maps keys and buttons through
// the file-local helpers and passes window events on to TranslateWindow. Impl holds the state
// these steps share, above all the last known window size: the constructor reads it, size changes
// update it and finger positions are scaled by it. The window id filters window events only; key,
// mouse and touch events are accepted whichever window they came from.
KeyCode TranslateKey(SDL_Scancode code) {
  // The offset arithmetic needs letters to be consecutive in both enums: SDL_SCANCODE_C is 2 past
  // A, so it becomes KeyCode::A + 2. The digit and function-key ranges depend on the same rule.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    // SDL numbers 0 after 9, so it falls outside the 1 to 9 range above and needs its own case.
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_INSERT:
      return KeyCode::Insert;
    case SDL_SCANCODE_HOME:
      return KeyCode::Home;
    case SDL_SCANCODE_END:
      return KeyCode::End;
    case SDL_SCANCODE_PAGEUP:
      return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return KeyCode::PageDown;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    case SDL_SCANCODE_MINUS:
      return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS:
      return KeyCode::Equals;
    case SDL_SCANCODE_COMMA:
      return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD:
      return KeyCode::Period;
    case SDL_SCANCODE_SLASH:
      return KeyCode::Slash;
    default:
      // None tells Translate to drop the key event altogether.
      return KeyCode::None;
  }
}

MouseButton TranslateButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

// Events without a place keep the zero position; callers fill in button, finger id or key
// afterwards.
InputEvent Make(InputEventType type, Vec2 position = Vec2{0.0f}) {
  InputEvent e;
  e.type = type;
  e.position = position;
  return e;
}

}  // namespace

struct SdlInputSource::Impl {
  // 0 accepts window events from every window.
  uint32_t windowId = 0;
  // Fallback until a real size is read, so finger positions can always be scaled.
  Vec2 windowSize{540.0f, 960.0f};
  // Set only when this object started the events subsystem, so the destructor leaves one started
  // elsewhere running.
  bool ownsEvents = false;
  // The constructor has no output vector, so it raises this flag and the first Poll sends the
  // size.
  bool reportSize = false;

  void Translate(const SDL_Event& ev, std::vector<InputEvent>& out);
  void TranslateWindow(const SDL_WindowEvent& w, std::vector<InputEvent>& out);
};

SdlInputSource::SdlInputSource(uint32_t windowId) : impl_(std::make_unique<Impl>()) {
  impl_->windowId = windowId;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      // A failure is only logged; construction carries on and ownsEvents stays false.
      Log::Error("SdlInputSource: could not start the event queue ({})", SDL_GetError());
    } else {
      impl_->ownsEvents = true;
    }
  }
  if (windowId != 0) {
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window, &w, &h);
      // An empty size is ignored: the fallback stays and no initial WindowResized is sent.
      if (w > 0 && h > 0) {
        impl_->windowSize = Vec2{static_cast<float>(w), static_cast<float>(h)};
        impl_->reportSize = true;
      }
    } else {
      Log::Warning("SdlInputSource: no window with id {}", windowId);
    }
  }
}

std::unique_ptr<SdlInputSource> SdlInputSource::ForNativeWindow(void* nativeWindow) {
  // A null window gives id 0, meaning no window filter and the fallback size.
  const uint32_t id = nativeWindow ? SDL_GetWindowID(static_cast<SDL_Window*>(nativeWindow)) : 0;
  return std::make_unique<SdlInputSource>(id);
}

SdlInputSource::~SdlInputSource() {
  if (impl_->ownsEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

Vec2 SdlInputSource::WindowSize() const {
  return impl_->windowSize;
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
  if (impl_->reportSize) {
    // Cleared so the size is announced once, ahead of the queued events, and listeners know it
    // before the first pointer position arrives.
    impl_->reportSize = false;
    out.push_back(Make(InputEventType::WindowResized, impl_->windowSize));
  }
  // The loop empties the whole queue, including events that translate to nothing, so other code
  // polling SDL afterwards won't see them.
  SDL_Event ev;
  while (SDL_PollEvent(&ev) != 0) impl_->Translate(ev, out);
}

void SdlInputSource::Impl::TranslateWindow(const SDL_WindowEvent& w, std::vector<InputEvent>& out) {
  if (windowId != 0 && w.windowID != windowId) return;
  switch (w.event) {
    // A hidden window (a browser tab in the background) pauses like a lost focus.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_SHOWN:
      out.push_back(Make(InputEventType::FocusGained));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
      out.push_back(Make(InputEventType::FocusLost));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      out.push_back(Make(InputEventType::Minimised));
      break;
    case SDL_WINDOWEVENT_RESTORED:
      out.push_back(Make(InputEventType::Restored));
      break;
    // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so handling RESIZED
    // too would report some resizes twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Keeps the last usable size, since a zero here would collapse later finger positions to 0.
      if (w.data1 > 0 && w.data2 > 0) {
        windowSize = Vec2{static_cast<float>(w.data1), static_cast<float>(w.data2)};
        out.push_back(Make(InputEventType::WindowResized, windowSize));
      }
      break;
    default:
      break;
  }
}

void SdlInputSource::Impl::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The platform's copies of touches: the finger events already carry them.
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;
      InputEvent e =
          Make(ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
               Vec2{static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
      e.button = TranslateButton(ev.button.button);
      out.push_back(e);
      return;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(Make(InputEventType::PointerMove,
                         Vec2{static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The reverse of the mouse check: touches SDL makes up from the mouse are dropped, or one
      // click would arrive as both pointer and touch.
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const InputEventType type = ev.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                                  : ev.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                            : InputEventType::TouchMove;
      // SDL gives finger positions as fractions of the window, so they are scaled to match mouse
      // coordinates: (0.5, 0.25) in a 540 by 960 window becomes (270, 240).
      InputEvent e = Make(type, Vec2{ev.tfinger.x * windowSize.x, ev.tfinger.y * windowSize.y});
      e.fingerId = static_cast<int64_t>(ev.tfinger.fingerId);
      out.push_back(e);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Must come before TranslateKey, which has no code for this key and would drop it. One press
      // gives one Back event; auto-repeats and the release give none.
      if (ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        if (ev.type == SDL_KEYDOWN && ev.key.repeat == 0) out.push_back(Make(InputEventType::Back));
        return;
      }
      const KeyCode key = TranslateKey(ev.key.keysym.scancode);
      if (key == KeyCode::None) return;
      InputEvent e = Make(ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp);
      e.key = key;
      // A held key keeps producing KeyDown events; this flag lets listeners tell them from the
      // first press.
      e.repeat = ev.key.repeat != 0;
      out.push_back(e);
      return;
    }
    case SDL_WINDOWEVENT:
      TranslateWindow(ev.window, out);
      return;
    // Mobile background and foreground changes reuse the desktop minimise and restore events, so
    // listeners need only one path.
    case SDL_APP_WILLENTERBACKGROUND:
      out.push_back(Make(InputEventType::Minimised));
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(Make(InputEventType::Restored));
      return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back(Make(InputEventType::Quit));
      return;
    default:
      return;
  }
}

}  // namespace eng
