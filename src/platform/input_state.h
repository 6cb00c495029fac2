// The game's input as plain data: the events a platform takes in are applied
// to it, and the queries read and reset it.
#pragma once

#include <cstddef>
#include <deque>
#include <set>

#include "platform/input_event.h"

namespace plat {

struct InputState {
  static constexpr std::size_t QueueSize = 256;

  int mouse_x = 0, mouse_y = 0;  // last place seen, outside the window too
  bool left_down = false;
  int left_hits = 0;      // presses since the last read
  std::set<int> held;     // key codes (a key's character; Escape is 27)
  std::deque<int> queue;  // typed characters, oldest first
  bool close_request = false;
  // Unlike a close request, which the help screen takes as "close help", an
  // end request stays until the game has ended.
  bool end_request = false;
  // The player asked for calm: the scene is not shaken.
  bool calm = false;
  // The language chosen for the game's texts, packed; {0, 0}: the game's own.
  PackedLanguage language;
  // A finger's reach and its margin for the press that follows, and the
  // last press's.
  int next_reach = 0, next_tie = 0;
  int press_reach = 0, press_tie = 0;
  // Where the pointer last landed without a path, until read.
  bool landed = false;
  int land_x = 0, land_y = 0;

  void Push(int ch);
  // Oldest typed character, 0 when none.
  int TakeKey();
  int TakeHits();
  // A close request (read once) or an end request.
  bool TakeClose();
  bool TakeLanding(int& x, int& y);
  void FlushMouse();
  // Loss or return of activation forgets keys, characters and buttons.
  void Forget();
};

// Applies one event to the state: the only way input changes it.
void ApplyEvent(InputState& in, const InputEvent& ev);

}  // namespace plat
