// Out of memory on demand: while a MemoryLimit lives, every allocation
// through operator new in the test program larger than its limit fails
// with std::bad_alloc, on every thread.
#pragma once

#include <cstddef>

class MemoryLimit {
 public:
  explicit MemoryLimit(std::size_t bytes);
  ~MemoryLimit();
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;
};
