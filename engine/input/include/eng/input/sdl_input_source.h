// Input from the window layer: polls the platform event queue and turns it into our events.
#pragma once

#include <cstdint>
#include <memory>

#include "eng/input/input_source.h"

namespace eng {

/// Reads the window layer's event queue on the main thread. The window layer must be initialised
/// (at least its event subsystem) before the first poll; the source does not own the window.
///
/// Mouse events the platform makes up from touches, and touches it makes up from the mouse, are
/// dropped so one finger never counts twice. Touch positions arrive normalised and are scaled to the
/// window size, which the source tracks from resize events.
class SdlInputSource final : public InputSource {
 public:
  /// @param windowId the platform id of the game window (0 = none yet); its current size is
  ///        reported as a WindowResized event on the first poll.
  explicit SdlInputSource(uint32_t windowId = 0);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void Poll(std::vector<InputEvent>& out) override;
  /// Window size used to scale touch positions (pixels).
  Vec2 WindowSize() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
