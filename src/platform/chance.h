// The random source of the real platforms: seeded from the machine until
// the game seeds it, uniform integers with both ends included, and floats
// below 1.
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
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
  }
  float RndF() {
    // 24 random bits: every value is a float below 1.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
  }

 private:
  std::mt19937 rng_;
};

}  // namespace plat
