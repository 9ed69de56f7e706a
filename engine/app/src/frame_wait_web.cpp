// The browser's wait between frames: the loop gives the page back to the browser (drawing, input,
// timers, fetches, storage) by suspending through emscripten's asyncify, so the loop stays the same
// as on the desktop. A windowed run yields after every frame, sleeping out the frame-rate cap; a
// headless run yields every 50 ms so the page stays alive while it runs as fast as it can.
#include <algorithm>
#include <chrono>

#include "frame_wait.h"

// emscripten's sleep, declared as throwing nothing: the unwinding of asyncify cannot pass the wrapper
// a call that may throw goes through, so main, the loop and this wait call each other directly.
extern "C" void emscripten_sleep(unsigned int ms) noexcept;

namespace eng::detail {

void AwaitNextFrame(bool headless, double seconds) noexcept {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point lastYield = Clock::now();
  if (headless && Clock::now() - lastYield < std::chrono::milliseconds(50)) return;
  emscripten_sleep(static_cast<unsigned>(std::max(0.0, seconds * 1000.0)));
  lastYield = Clock::now();
}

}  // namespace eng::detail
