// The wait between two frames of the loop, one file per platform (frame_wait*.cpp).
#pragma once

namespace eng::detail {

/// Called after every frame; the next frame may start `seconds` from now (a frame-rate cap; zero or
/// less: at once). Headless runs pass zero.
void AwaitNextFrame(bool headless, double seconds) noexcept;

}  // namespace eng::detail
