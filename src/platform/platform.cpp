/*
 * Holds a platform pointer it never deletes; P aborts while it is null, so SetPlatform comes
 * first.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
Platform* current = nullptr;
}

Platform& P() {
  if (!current) {
    std::fputs("wingmere2: no platform set\n", stderr);
    std::abort();
  }
  return *current;
}

void SetPlatform(Platform* p) {
  current = p;
}

}  // namespace plat
