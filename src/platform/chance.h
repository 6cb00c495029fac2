// The random source of the real platforms: seeded from the machine until
// the game seeds it, uniform integers with both ends included, and floats
// below 1. Every step is spelled out here rather than left to the standard
// library's distributions, which differ between libraries: one seed gives
// one game on the desktop and in the browser alike.
#pragma once

#include <cstdint>
#include <random>
#include <utility>

namespace plat {

class Chance {
 public:
  Chance() {
    std::random_device rd;
    rng_.seed(rd());
  }
  void Seed(std::uint32_t seed) { rng_.seed(seed); }
  int Rand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span =
        static_cast<std::uint64_t>(std::int64_t{hi} - lo) + 1;
    // Draws above the last whole multiple of the span would favour the low
    // numbers; they are drawn again.
    const std::uint64_t whole = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t r = rng_();
    while (r >= whole) r = rng_();
    return static_cast<int>(std::int64_t{lo} +
                            static_cast<std::int64_t>(r % span));
  }
  float RndF() {
    // 24 random bits: every value is a float below 1.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
  }

 private:
  std::mt19937 rng_;
};

}  // namespace plat
