/* Preloaded into the desktop game by bench/web.sh: the game's second
 * presentation is the help screen, so at that moment it prints the
 * milliseconds since bench_spawn started it (BENCH_T0) and ends it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* r) {
  static int presents = 0;
  static void (*real)(SDL_Renderer*) = NULL;
  if (!real)
    real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
  if (++presents < 2) return;
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const char* t0 = getenv("BENCH_T0");
  const long long now = ts.tv_sec * 1000000000LL + ts.tv_nsec;
  printf("help_ms=%.1f\n", t0 ? (now - atoll(t0)) / 1e6 : -1.0);
  fflush(stdout);
  _exit(0);
}
