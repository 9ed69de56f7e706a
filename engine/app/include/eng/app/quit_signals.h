// Quit signals: the system's polite requests to end the process (SIGTERM, SIGINT, SIGHUP) turned into
// a flag the frame loop reads, so the process ends after the current frame with its settings flushed.
#pragma once

namespace eng {

/// Process-wide. `Install` replaces the signals' handlers (idempotent); the first signal only sets the
/// flag, a second one of them ends the process at once (a loop that no longer reads the flag cannot
/// keep it alive).
class QuitSignals {
 public:
  static void Install();
  /// A quit signal arrived since `Install` (or the last `Reset`).
  static bool Received();
  /// Forgets a received signal (tests).
  static void Reset();
};

}  // namespace eng
