// The frame schedule: 16, 17, 17 ms, a late frame starting a new schedule.
#include <gtest/gtest.h>

#include "platform/pacing.h"

TEST(PlatformPacing, ScheduleTable) {
  struct Step {
    std::int64_t now, shown_at;
  };
  // The window opened at 1000.
  const Step steps[] = {
      {1000, 1016},  // 16
      {1010, 1033},  // 17
      {1033, 1050},  // 17; a frame exactly on time keeps the schedule
      {1050, 1066},  // 16 again
      {1090, 1090},  // late: shown at once, nothing caught up...
      {1091, 1106},  // ...and the schedule runs on from 1090
      {1092, 1123}, {1300, 1300},  // late again
      {1300, 1316},
  };
  auto s = plat::StartSchedule(1000);
  for (const Step& st : steps)
    EXPECT_EQ(plat::NextFrame(s, st.now), st.shown_at) << "now = " << st.now;
}

TEST(PlatformPacing, SixtyFramesTakeExactlyOneSecond) {
  auto s = plat::StartSchedule(5000);
  std::int64_t t = 5000;
  for (int i = 0; i < 600; ++i) t = plat::NextFrame(s, t);
  EXPECT_EQ(t, 15000);
}
