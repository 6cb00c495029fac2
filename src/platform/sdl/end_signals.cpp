#include "platform/sdl/end_signals.h"

#include <csignal>

namespace plat {

namespace {

volatile std::sig_atomic_t Signalled = 0;

extern "C" void OnEndSignal(int) {
  Signalled = 1;
}

}  // namespace

void CatchEndSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a wait in progress is cut short where the system allows.
  sa.sa_flags = 0;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool EndSignalled() {
  return Signalled != 0;
}

}  // namespace plat
