#include "platform/pacing.h"

#include <cerrno>
#include <ctime>

namespace plat {

std::int64_t NextFrame(FrameSchedule& s, std::int64_t now) {
  // 1000 / 60 ms = 16 ms and 40 sixtieths: frames of 16, 17, 17 ms.
  const int sixtieths = s.carry + 40;
  const std::int64_t next = s.point + 16 + sixtieths / 60;
  if (next < now) {
    s = {now, 0};
    return now;
  }
  s = {next, sixtieths % 60};
  return next;
}

std::int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

void SleepUntilNs(std::int64_t deadline_ns) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(deadline_ns / 1000000000);
  ts.tv_nsec = static_cast<long>(deadline_ns % 1000000000);
  // An absolute deadline does not drift when a signal cuts the sleep short.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) ==
         EINTR) {
  }
}

}  // namespace plat
