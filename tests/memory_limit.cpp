// The test program's operator new and delete. Kept in a file of their own:
// inlined next to a `new` elsewhere, the free below looks mismatched to the
// compiler.
#include "memory_limit.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {
constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();
std::atomic<std::size_t> limit{Unlimited};
}  // namespace

MemoryLimit::MemoryLimit(std::size_t bytes) {
  limit = bytes;
}
MemoryLimit::~MemoryLimit() {
  limit = Unlimited;
}

void* operator new(std::size_t n) {
  if (n > limit.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
