/*
 * Takes calls to a few SDL drawing functions and to the C library's sleep, notes them, and passes
 * them on to the real function that Next looks up. Counters, stamps and switches share the one
 * Hooks object from H, which a bench program sets and reads. NowNs gives both the stamps and the
 * time since start the same monotonic clock.
 */
#include "interpose.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <ctime>

namespace bench {

// Built on first use, so a hook called during static initialisation still finds it constructed.
Hooks& H() {
  static Hooks h;
  return h;
}

std::int64_t NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

double MsSinceProcessStart() {
  const char* t0 = std::getenv("BENCH_T0");
  if (!t0) return -1;
  // BENCH_T0 holds monotonic nanoseconds: 5000000000 there and 5012500000 now give 12.5.
  return static_cast<double>(NowNs() - std::atoll(t0)) / 1e6;
}

void PushKey(char c) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  // The zeroed event already ends the text after this one byte.
  ev.text.text[0] = c;
  SDL_PushEvent(&ev);
}

}  // namespace bench

namespace {
template <typename F>
F Next(const char* name) {
  // RTLD_NEXT skips this program's own definition; finding that one would make the hook call
  // itself forever.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

// The program's own definitions win over the shared libraries' for every
// call made from the game and platform code linked into it.
extern "C" {

int clock_nanosleep(clockid_t clk, int flags, const timespec* req,
                    timespec* rem) {
  static auto real = Next<int (*)(clockid_t, int, const timespec*, timespec*)>(
      "clock_nanosleep");
  // Zero reports a completed sleep, so the caller goes straight on.
  if (bench::H().no_sleep.load(std::memory_order_relaxed)) return 0;
  return real(clk, flags, req, rem);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                      const SDL_FRect* dst, const double angle,
                      const SDL_FPoint* centre, const SDL_RendererFlip flip) {
  static auto real = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*,
                                  const SDL_FRect*, double, const SDL_FPoint*,
                                  SDL_RendererFlip)>("SDL_RenderCopyExF");
  ++bench::H().copies_ex;
  if (angle != 0.0 || flip != SDL_FLIP_NONE) ++bench::H().copies_ex_rotated;
  return real(r, t, src, dst, angle, centre, flip);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                    const SDL_FRect* dst) {
  static auto real = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*,
                                  const SDL_FRect*)>("SDL_RenderCopyF");
  ++bench::H().copies;
  return real(r, t, src, dst);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                   const SDL_Rect* dst) {
  static auto real = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*,
                                  const SDL_Rect*)>("SDL_RenderCopy");
  ++bench::H().copies;
  return real(r, t, src, dst);
}

void SDL_RenderPresent(SDL_Renderer* r) {
  static auto real = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  bench::Hooks& h = bench::H();
  // Stamped before the real call, so any wait inside it falls after the stamp.
  if (h.stamp) h.stamps_ns.push_back(bench::NowNs());
  real(r);
  // Counted only once the real call has returned.
  ++h.presents;
}

}  // extern "C"
