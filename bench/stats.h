// What the bench programs measure: processor time, and presentation moments
// against an ideal grid of fixed period.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

// User and system time this process has taken so far.
inline double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The most memory this process has held, in KiB.
inline long PeakKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

struct GridFit {
  double fps = 0;
  double within_1ms = 0;  // share of presentations within 1 ms of the grid
  double max_err_ms = 0;
  double p99_err_ms = 0;
};

// Each moment is matched to its nearest grid line; the grid's phase is the
// median offset, so one late frame does not move the grid for the rest.
inline GridFit FitGrid(const std::vector<std::int64_t>& t, double period_ns) {
  GridFit g;
  if (t.size() < 2) return g;
  std::vector<double> off;
  off.reserve(t.size());
  for (const std::int64_t ti : t) {
    const double since = static_cast<double>(ti - t.front());
    off.push_back(since - std::round(since / period_ns) * period_ns);
  }
  std::vector<double> sorted = off;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2,
                   sorted.end());
  const double phase = sorted[sorted.size() / 2];
  std::vector<double> err;
  for (const double o : off) err.push_back(std::fabs(o - phase) / 1e6);
  std::sort(err.begin(), err.end());
  g.fps = static_cast<double>(t.size() - 1) * 1e9 /
          static_cast<double>(t.back() - t.front());
  g.within_1ms =
      static_cast<double>(std::upper_bound(err.begin(), err.end(), 1.0) -
                          err.begin()) /
      static_cast<double>(err.size());
  g.max_err_ms = err.back();
  g.p99_err_ms = err[std::min(err.size() - 1, err.size() * 99 / 100)];
  return g;
}

// Intervals between presentations as the player sees them: the share that
// lasts 16 or 17 ms give or take 1 ms, and the late frames, shown more than
// 18 ms after the one before.
struct Intervals {
  double within = 0;
  int late = 0;
};

inline Intervals FitIntervals(const std::vector<std::int64_t>& t) {
  constexpr double Shortest = 15e6, Longest = 18e6;  // ns
  Intervals r;
  if (t.size() < 2) return r;
  int in = 0;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const double d = static_cast<double>(t[i] - t[i - 1]);
    in += d >= Shortest && d <= Longest;
    r.late += d > Longest;
  }
  r.within = in / static_cast<double>(t.size() - 1);
  return r;
}

}  // namespace bench
