// Window input as plain data: the SDL event pump feeds every event through
// ApplyEvent, and the queries read and reset this state.
#pragma once

#include <SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

namespace plat {

struct InputState {
  static constexpr std::size_t QueueSize = 256;

  int mouse_x = 0, mouse_y = 0;  // last motion over the window
  bool left_down = false;
  int left_hits = 0;          // presses since the last read
  std::set<int> held;         // key codes (SDL keycodes; Escape is 27)
  int queue[QueueSize] = {};  // typed characters, a ring
  std::size_t queue_head = 0, queue_len = 0;
  bool close_request = false;
  bool exposed = false;  // the window needs drawing again

  void Push(int ch);
  // Oldest typed character, 0 when none.
  int TakeKey();
  int TakeHits();
  bool TakeClose();
  void FlushMouse();
  // Loss or return of activation forgets keys, characters and buttons.
  void Forget();
};

void ApplyEvent(InputState& in, const SDL_Event& ev);

// Calls `f` with every code point of a UTF-8 text; a broken sequence gives
// nothing for its bytes.
template <class F>
void ForEachCodePoint(std::string_view s, F&& f);

}  // namespace plat

template <class F>
void plat::ForEachCodePoint(std::string_view s, F&& f) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80         ? 1
              : (b >> 5) == 6  ? 2
              : (b >> 4) == 14 ? 3
              : (b >> 3) == 30 ? 4
                               : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
      continue;
    }
    std::uint32_t cp = len == 1 ? b : b & (0x7f >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3f);
    }
    if (ok) f(static_cast<int>(cp));
    i += ok ? len : 1;
  }
}
