// The generator's own random source: the same numbers on every machine,
// unlike the standard distributions, whose output the library chooses.
#pragma once

#include <cstdint>

namespace gen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  // splitmix64
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [0, n); n > 0.
  int Below(int n) { return static_cast<int>(Unit() * static_cast<double>(n)); }
  // Uniform in [-1, 1).
  double Signed() { return Unit() * 2.0 - 1.0; }

 private:
  std::uint64_t s_;
};

}  // namespace gen
