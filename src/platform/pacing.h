// Software frame pacing at 60 frames a second: a schedule in whole
// milliseconds of 16, 17, 17, ... and sleeping to each absolute deadline.
#pragma once

#include <cstdint>

namespace plat {

struct FrameSchedule {
  std::int64_t point = 0;  // the last schedule point, ms
  int carry = 0;           // sixtieths of a millisecond carried over
};

// Starts the schedule at `now` (the moment the window opened).
inline FrameSchedule StartSchedule(std::int64_t now) {
  return {now, 0};
}

// Advances the schedule for one frame at time `now` and returns the moment
// the frame is to be shown. A frame that is already late starts a new
// schedule from `now`, with nothing caught up, and is shown at once.
std::int64_t NextFrame(FrameSchedule& s, std::int64_t now);

// Monotonic clock, nanoseconds.
std::int64_t MonotonicNs();
// Sleeps until the monotonic clock reaches `deadline_ns`.
void SleepUntilNs(std::int64_t deadline_ns);

}  // namespace plat
