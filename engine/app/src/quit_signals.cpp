// Quit signals: async-signal-safe handlers that only set a flag (a second signal exits at once).
#include "eng/app/quit_signals.h"

#include <unistd.h>
#include <csignal>
#include <initializer_list>

namespace eng {
namespace {

volatile std::sig_atomic_t received = 0;
bool installed = false;

extern "C" void OnQuitSignal(int signal) {
  if (received != 0) _exit(128 + signal);
  received = 1;
}

}  // namespace

void QuitSignals::Install() {
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool QuitSignals::Received() {
  return received != 0;
}

void QuitSignals::Reset() {
  received = 0;
}

}  // namespace eng
