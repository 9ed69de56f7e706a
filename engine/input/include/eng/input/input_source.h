// Where raw input comes from: the window layer, a script, or nothing at all (headless).
#pragma once

#include <vector>

#include "eng/input/input_event.h"

namespace eng {

/// Delivers the raw events that happened since the previous poll. Owned by the input system and
/// polled once per frame at the start of the frame, on the main thread.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends this frame's events to `out`, oldest first.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

/// The headless source: nothing ever happens.
class NullInputSource final : public InputSource {
 public:
  void Poll(std::vector<InputEvent>& /*out*/) override {}
};

}  // namespace eng
