// UTF-8 decoding for typed text and for the strings the platform draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plat {

// Calls `f` with every code point of a UTF-8 text; a broken sequence gives
// nothing for its bytes.
template <class F>
void ForEachCodePoint(std::string_view s, F&& f) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t len = b < 0x80         ? 1
                            : (b >> 5) == 6  ? 2
                            : (b >> 4) == 14 ? 3
                            : (b >> 3) == 30 ? 4
                                             : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
      continue;
    }
    std::uint32_t cp = len == 1 ? b : b & (0x7fu >> len);
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3fu);
    }
    if (ok) f(static_cast<int>(cp));
    i += ok ? len : 1;
  }
}

}  // namespace plat
