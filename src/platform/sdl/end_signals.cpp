#include "platform/sdl/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace plat {

namespace {

volatile std::sig_atomic_t Signalled = 0;
volatile std::sig_atomic_t SystemBoxOpen = 0;

// Appends the decimal digits of n at p; returns the end.
char* PutNumber(char* p, long n) {
  char digits[24];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (k > 0) *p++ = digits[--k];
  return p;
}

// SDL shows the desktop's box from a child process it forks and waits
// for; that child (a copy of the game, handlers included) is ended at once.
// Only calls that are safe in a signal handler.
void EndBoxChild() {
  char path[64] = "/proc/self/task/";
  char* p = path + sizeof "/proc/self/task/" - 1;
  p = PutNumber(p, static_cast<long>(getpid()));
  for (const char* s = "/children"; *s; ++s) *p++ = *s;
  *p = '\0';
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char buf[256];
  const ssize_t n = read(fd, buf, sizeof buf);
  close(fd);
  long pid = 0;
  for (ssize_t i = 0; i < n; ++i) {
    if (buf[i] >= '0' && buf[i] <= '9') {
      pid = pid * 10 + (buf[i] - '0');
      continue;
    }
    if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
    pid = 0;
  }
  if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
}

extern "C" void OnEndSignal(int) {
  Signalled = 1;
  if (SystemBoxOpen) EndBoxChild();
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

SystemBoxScope::SystemBoxScope() {
  SystemBoxOpen = 1;
}
SystemBoxScope::~SystemBoxScope() {
  SystemBoxOpen = 0;
}

}  // namespace plat
