// The desktop's wait between frames: sleeping out the frame-rate cap.
#include <chrono>
#include <thread>

#include "frame_wait.h"

namespace eng::detail {

void AwaitNextFrame(bool, double seconds) noexcept {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace eng::detail
