// Window input as plain data: each platform's event pump fills it, and the
// queries read and reset it.
#pragma once

#include <cstddef>
#include <set>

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

}  // namespace plat
