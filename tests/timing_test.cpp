// The time controller on a virtual clock, and the easing curves against
// their table of values and turning points.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "timing/TTiCtr.h"

namespace {

// Checks the time controller by moving the fake platform's clock by hand, and the easing function
// by comparing it with one shared table. A controller test makes a FakeScope, calls Start, moves
// the clock, then calls UpTi to take the time and UpSt to turn it into progress for a given
// period. That order matters, because GS and Rep change only in UpSt, which works from the stamp
// UpTi last took. The curve tests need no clock and call Ease directly.
struct UpStCase {
  int per;
  std::int32_t elapsed;  // Now - StTi
  float gs;
  // Whole periods, cut towards zero: -2500 at a period of 1000 gives -2, not -3. It counts on
  // while gs stops at 1, so 3500 gives 3.
  std::int32_t rep;
};

// The same movements started at an ordinary stamp, just before the signed
// stamp overflows, and just before the 32-bit clock wraps to 0.
const std::uint32_t kStarts[] = {1000u, 0x7FFFFF00u, 0xFFFFFF00u};

TEST(TimeController, ProgressAndPeriodsAroundTheStartAndEnd) {
  const UpStCase cases[] = {
      {1000, 0, 0.0f, 0},      {1000, 250, 0.25f, 0}, {1000, 999, 0.999f, 0},
      {1000, 1000, 1.0f, 1},   {1000, 3500, 1.0f, 3}, {1000, -1, 0.0f, 0},
      {1000, -2500, 0.0f, -2}, {1, 0, 0.0f, 0},       {1, 1, 1.0f, 1},
      {1, 7, 1.0f, 7},
  };
  for (std::uint32_t start : kStarts) {
    for (const auto& c : cases) {
      FakeScope fs;
      fs.fake.now = start;
      TTiCtr t;
      t.Start();
      // The cast makes a negative elapsed time a huge unsigned number, and the sum wraps back to
      // just before the start. Going forward, 0xFFFFFF00 plus 1000 wraps to 744.
      fs.fake.now = start + static_cast<std::uint32_t>(c.elapsed);
      t.UpTi();
      t.UpSt(c.per);
      SCOPED_TRACE("start " + std::to_string(start) + " per " +
                   std::to_string(c.per) + " e " + std::to_string(c.elapsed));
      EXPECT_EQ(t.GS, c.gs);
      EXPECT_EQ(t.Rep, c.rep);
      EXPECT_EQ(t.Dur, c.elapsed);
      // Holds even when several periods have passed: UpSt does not move this stamp on.
      EXPECT_EQ(t.ReStPo, t.StTi);
    }
  }
}

TEST(TimeController, MovementAcrossTheClockWrapRisesSmoothly) {
  FakeScope fs;
  fs.fake.now = 0xFFFFFFFFu - 300u;
  TTiCtr t;
  t.Start();
  // The clock reads 0xFFFFFFFF at e = 300 and 0 at e = 301, halfway through the movement.
  for (int e = 0; e <= 600; ++e) {
    fs.fake.now = 0xFFFFFFFFu - 300u + static_cast<std::uint32_t>(e);
    t.UpTi();
    t.UpSt(600);
    // Divided as double and narrowed once, so the exact comparison also fixes how the progress is
    // rounded.
    ASSERT_EQ(t.GS, e < 600 ? static_cast<float>(e / 600.0) : 1.0f) << e;
  }
}

TEST(TimeController, PeriodOfZeroOrLessIsOverAtOnce) {
  for (int per : {0, -1, -1000}) {
    FakeScope fs;
    TTiCtr t;
    t.Start();
    fs.fake.now += 5;
    t.UpTi();
    t.UpSt(per);
    EXPECT_EQ(t.GS, 1.0f) << per;
    // A positive period that has run out counts at least 1; here nothing is counted, though the
    // progress is full.
    EXPECT_EQ(t.Rep, 0) << per;
  }
}

TEST(TimeController, RestartShowsNothingOfThePreviousMovement) {
  FakeScope fs;
  TTiCtr t;
  t.Start();
  fs.fake.now += 2500;
  t.UpTi();
  t.UpSt(1000);
  ASSERT_EQ(t.GS, 1.0f);
  ASSERT_EQ(t.Rep, 2);

  fs.fake.now += 10;
  t.Start();
  // Start clears the counters at once but leaves the progress alone...
  EXPECT_EQ(t.Dur, 0);
  EXPECT_EQ(t.Rep, 0);
  EXPECT_EQ(t.GS, 1.0f);
  // ...and an update before the next UpTi measures from an older stamp.
  t.UpSt(1000);
  // The last UpTi lies 10 ms before the new start, so the elapsed time is -10 and the progress is
  // held at 0.
  EXPECT_EQ(t.GS, 0.0f);
}

TEST(TimeController, NeverStartedMeasuresFromStampZero) {
  FakeScope fs;
  fs.fake.now = 1000;
  TTiCtr t;
  t.UpTi();
  EXPECT_EQ(t.Dur, 1000);
  t.UpSt(1000);
  EXPECT_EQ(t.GS, 1.0f);
  // One UpTi serves several periods: the same 1000 ms are a quarter of 4000.
  t.UpSt(4000);
  EXPECT_EQ(t.GS, 0.25f);
}

TEST(TimeController, GetValReadsTheStoredProgressThroughAnyStyle) {
  FakeScope fs;
  TTiCtr t;
  t.Start();
  fs.fake.now += 250;
  t.UpTi();
  t.UpSt(1000);
  fs.fake.now += 500;  // no effect until the next UpTi/UpSt
  EXPECT_EQ(t.GetVal(0), 0.25f);
  // 0.25 cubed, which a float holds exactly.
  EXPECT_EQ(t.GetVal(3), 0.015625f);
  EXPECT_NEAR(t.GetVal(13), 0.382683f, 6e-7);
}

struct CurveRow {
  int sty;
  double at[4];  // f(0.25), f(0.5), f(0.75)
  double end;    // f(1)
  // Turning points: value (4 decimals) and where (3 decimals).
  std::vector<std::pair<double, double>> turns;
};

// Built on the first call and then shared. A row without turns demands a curve that never changes
// direction.
const std::vector<CurveRow>& Curves() {
  static const std::vector<CurveRow> rows = {
      {0, {0.250000, 0.500000, 0.750000}, 1.0, {}},
      {1, {0.146447, 0.500000, 0.853553}, 1.0, {}},
      {2, {0.131981, 0.624503, 0.949892}, 1.0, {}},
      {3, {0.015625, 0.125000, 0.421875}, 1.0, {}},
      {4, {0.762695, 0.968750, 0.999023}, 1.0, {}},
      {5,
       {0.117504, 0.700002, 1.100005},
       1.0000107,
       {{1.1032, 0.775}, {0.9990, 0.989}}},
      {6,
       {-0.065624, -0.045352, 0.309883},
       1.0000100,
       {{0.0018, 0.025}, {-0.0878, 0.365}}},
      {7,
       {0.668985, 1.046754, 1.079050},
       1.0000001,
       {{1.0991, 0.645}, {0.9997, 0.990}}},
      {8, {-0.124023, 0.031250, 0.362305}, 1.0, {{-0.1241, 0.246}}},
      {9, {0.453125, 0.875000, 1.109375}, 1.0, {{1.1121, 0.780}}},
      {10,
       {-0.079739, 0.500000, 1.079741},
       1.0000043,
       {{0.0005, 0.007}, {-0.1001, 0.196}, {1.1001, 0.804}, {0.9995, 0.993}}},
      {11,
       {0.433257, 0.499997, 0.566726},
       0.9999362,
       {{0.6038, 0.380}, {0.3962, 0.620}}},
      {12,
       {0.243437, 0.499998, 0.756546},
       0.9999143,
       {{0.0001, 0.002},
        {-0.0838, 0.101},
        {0.5524, 0.415},
        {0.4476, 0.585},
        {1.0838, 0.899},
        {0.9998, 0.998}}},
      {13, {0.382683, 0.707107, 0.923880}, 1.0, {}},
      {14, {0.076120, 0.292893, 0.617317}, 1.0, {}},
  };
  return rows;
}

TEST(EasingCurves, ValuesAtTheQuarters) {
  for (const auto& c : Curves()) {
    SCOPED_TRACE("style " + std::to_string(c.sty));
    EXPECT_EQ(Ease(c.sty, 0.0), 0.0f);
    // The table has six decimals, so up to 5e-7 of the tolerance is its own rounding.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(Ease(c.sty, 0.25 * (i + 1)), c.at[i], 6e-7) << i;
    // Only curves listed as ending at exactly 1 must hit it; style 5, for one, ends slightly
    // above.
    if (c.end == 1.0)
      EXPECT_EQ(Ease(c.sty, 1.0), 1.0f);
    else
      EXPECT_NEAR(Ease(c.sty, 1.0), c.end, 1.2e-7);
  }
}

TEST(EasingCurves, StylesOutsideTheRangeAreLinear) {
  for (int sty : {-1, 15, 1000})
    for (double t : {0.0, 0.3, 1.0}) EXPECT_EQ(Ease(sty, t), float(t)) << sty;
}

TEST(EasingCurves, TurningPoints) {
  constexpr int kSteps = 200000;
  for (const auto& c : Curves()) {
    SCOPED_TRACE("style " + std::to_string(c.sty));
    // Each change of direction of the float values is a turning point,
    // placed in the middle of the flat run of equal floats at its top.
    std::vector<std::pair<double, double>> found;
    float prev = Ease(c.sty, 0.0);
    // 0 means no direction yet, so the first movement is not taken for a turn.
    int dir = 0;
    double run_from = 0.0, run_to = 0.0;
    for (int i = 1; i <= kSteps; ++i) {
      const double t = double(i) / kSteps;
      const float v = Ease(c.sty, t);
      // Near a turn neighbouring samples can round to the same float; they lengthen the run
      // without changing direction.
      if (v == prev) {
        run_to = t;
        continue;
      }
      const int d = v > prev ? 1 : -1;
      // Here prev is still the extreme value and the run its extent, so the turn must be stored
      // before both are overwritten.
      if (dir != 0 && d != dir)
        found.push_back({prev, (run_from + run_to) / 2});
      dir = d;
      prev = v;
      run_from = run_to = t;
    }
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(found.size(), c.turns.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].first, c.turns[i].first, 5e-5) << i;
      // Half a unit of the table's third decimal, plus two sampling steps of 5e-6.
      EXPECT_NEAR(found[i].second, c.turns[i].second, 5e-4 + 1e-5) << i;
    }
  }
}

}  // namespace
