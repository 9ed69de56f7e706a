// Translation of real window-layer events (pushed onto its queue) into our raw events.
#include "eng/input/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::InputEventType;
using eng::Vec2;

// Starts only SDL's event subsystem, with no window, and gives builders that fill the fields a
// test needs while the rest stay zero.
class SdlInputSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Clears events already waiting in the queue, since the test compares the exact number and
    // order of what it polls.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // SDL counts subsystem starts, so this quit pairs with the one in SetUp.
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  // SDL_PushEvent copies the event and returns 1 when it was queued. It returns 0 if a filter
  // dropped it, which fails here too.
  static void Push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
    ev.button.which = which;
    return ev;
  }
  // SDL finger coordinates run from 0 to 1 across the window, so the source has to scale them into
  // pixels.
  static SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch, SDL_FingerID finger) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    ev.tfinger.touchId = touch;
    ev.tfinger.fingerId = finger;
    return ev;
  }
  // A non-zero repeat marks a key-down that the system sends again while the key is held.
  static SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.scancode = code;
    ev.key.repeat = repeat;
    return ev;
  }
};

TEST_F(SdlInputSourceTest, TranslatesMouseTouchKeysAndAppEvents) {
  eng::SdlInputSource source;
  Push(Button(SDL_MOUSEBUTTONDOWN, 12, 34, 0));
  Push(Button(SDL_MOUSEBUTTONUP, 12, 34, SDL_TOUCH_MOUSEID));  // the platform's copy of a touch
  Push(Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 3, 42));
  Push(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, SDL_MOUSE_TOUCHID, 1));  // a touch made up from the mouse
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
  Push(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_9));  // not one of ours: dropped
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1080;
  resize.window.data2 = 1920;
  // Pushed before the finger lifts so that the lift is scaled by the new size: 0.5 * 1080 = 540
  // and 0.5 * 1920 = 960.
  Push(resize);
  Push(Finger(SDL_FINGERUP, 0.5f, 0.5f, 3, 42));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);

  std::vector<eng::InputEvent> out;
  source.Poll(out);
  // Twelve events went in. The mouse copy of a touch, the touch made from the mouse and the
  // unmapped key are dropped, which leaves nine.
  ASSERT_EQ(out.size(), 9u);
  EXPECT_EQ(out[0].type, InputEventType::PointerDown);
  EXPECT_EQ(out[0].position, Vec2(12, 34));
  EXPECT_EQ(out[1].type, InputEventType::TouchDown);
  EXPECT_EQ(out[1].fingerId, 42);
  // 0.5 * 540 = 270 and 0.25 * 960 = 240.
  EXPECT_EQ(out[1].position, Vec2(270, 240)) << "scaled by the default 540x960 window";
  EXPECT_EQ(out[2].type, InputEventType::KeyDown);
  EXPECT_EQ(out[2].key, eng::KeyCode::W);
  EXPECT_FALSE(out[2].repeat);
  // Repeats are passed on with their flag set, not dropped; ignoring them is left to the input
  // system.
  EXPECT_TRUE(out[3].repeat);
  EXPECT_EQ(out[4].type, InputEventType::KeyUp);
  EXPECT_EQ(out[4].key, eng::KeyCode::RightArrow);
  // The back key arrives as a key-down but comes out as a Back event.
  EXPECT_EQ(out[5].type, InputEventType::Back);
  EXPECT_EQ(out[6].type, InputEventType::WindowResized);
  // A resize carries the new width and height in the position field.
  EXPECT_EQ(out[6].position, Vec2(1080, 1920));
  EXPECT_EQ(out[7].type, InputEventType::TouchUp);
  EXPECT_EQ(out[7].position, Vec2(540, 960)) << "touches scale by the new window size";
  EXPECT_EQ(out[8].type, InputEventType::Quit);
}

}  // namespace
