// Hooks the bench programs put between themselves and SDL or the C library:
// counting draws, stamping presentations, pressing a key once a given frame
// is shown and, for the frame-cost run, switching the pacing sleep off.
// Each hook forwards to the real function.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace bench {

struct Hooks {
  std::atomic<bool> no_sleep{false};  // frame-cost runs present unpaced
  long long copies_ex = 0;            // SDL_RenderCopyExF calls
  long long copies_ex_rotated = 0;    // ... of them with an angle or flip
  long long copies = 0;               // SDL_RenderCopy(F) calls
  std::atomic<long long> presents{0};
  bool stamp = false;  // record each presentation's moment
  std::vector<std::int64_t> stamps_ns;
};

Hooks& H();
std::int64_t NowNs();
// Milliseconds since bench_spawn started this process (its NowNs in
// BENCH_T0); -1 without it.
double MsSinceProcessStart();
// Queues a typed character, as a key press in the window would.
void PushKey(char c);

}  // namespace bench
