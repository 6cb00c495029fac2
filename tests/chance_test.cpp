// The random source: every number in range with both ends reached, and one
// seed giving the same numbers with any standard library, so a recorded
// game plays the same on the desktop and in the browser.
#include "platform/chance.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(Chance, IntegersStayInRangeAndReachBothEnds) {
  plat::Chance c;
  c.Seed(7);
  const std::pair<int, int> ranges[] = {{0, 0}, {1, 5},  {-3, 3},
                                        {5, 1}, {0, 12}, {INT_MIN, INT_MAX}};
  for (auto [lo, hi] : ranges) {
    SCOPED_TRACE(std::to_string(lo) + ".." + std::to_string(hi));
    const int low = std::min(lo, hi), high = std::max(lo, hi);
    bool saw_low = false, saw_high = false;
    for (int i = 0; i < 2000; ++i) {
      const int v = c.Rand(lo, hi);
      ASSERT_GE(v, low);
      ASSERT_LE(v, high);
      saw_low = saw_low || v == low;
      saw_high = saw_high || v == high;
    }
    if (static_cast<long long>(high) - low < 100) {
      EXPECT_TRUE(saw_low);
      EXPECT_TRUE(saw_high);
    }
  }
}

TEST(Chance, OneSeedGivesTheSameNumbersEverywhere) {
  plat::Chance c;
  c.Seed(2024);
  std::vector<int> got;
  for (int i = 0; i < 8; ++i) got.push_back(c.Rand(0, 12));
  got.push_back(static_cast<int>(c.RndF() * 1e6f));
  EXPECT_EQ(got, (std::vector<int>{2, 12, 2, 11, 3, 9, 5, 0, 205018}));
}

}  // namespace
