/*
 * Folds platform events into one InputState, whose Take methods hand out what gathered and clear
 * it. ApplyEvent writes the fields directly, but queues characters through Push and resets through
 * Forget.
 */
#include "platform/input_state.h"

namespace plat {

void InputState::Push(int ch) {
  if (queue.size() == QueueSize) return;  // a full queue drops what comes
  queue.push_back(ch);
}

int InputState::TakeKey() {
  if (queue.empty()) return 0;
  const int ch = queue.front();
  queue.pop_front();
  return ch;
}

int InputState::TakeHits() {
  const int n = left_hits;
  left_hits = 0;
  return n;
}

bool InputState::TakeClose() {
  const bool c = close_request;
  close_request = false;
  return c || end_request;
}

bool InputState::TakeLanding(int& x, int& y) {
  if (!landed) return false;
  landed = false;
  x = land_x;
  y = land_y;
  return true;
}

void InputState::FlushMouse() {
  left_down = false;
  left_hits = 0;
}

// Pending close and end requests, the landing and the player's settings survive a focus change.
void InputState::Forget() {
  held.clear();
  queue.clear();
  FlushMouse();
}

void ApplyEvent(InputState& in, const InputEvent& ev) {
  switch (ev.kind) {
    case InputKind::Jump:
      in.landed = true;
      in.land_x = ev.a;
      in.land_y = ev.b;
      // A landing is also a move, so the pointer position must follow it.
      [[fallthrough]];
    case InputKind::Move:
      in.mouse_x = ev.a;
      in.mouse_y = ev.b;
      break;
    case InputKind::Button:
      if (ev.a != ButtonLeft) break;
      in.left_down = ev.b != 0;
      if (!in.left_down) break;
      ++in.left_hits;
      in.press_reach = in.next_reach;
      in.press_tie = in.next_tie;
      // A reach serves one press: after Reach (12, 3), the first press gets 12 and 3, and a second
      // without its own Reach gets 0 and 0.
      in.next_reach = in.next_tie = 0;
      break;
    case InputKind::KeyDown:
    case InputKind::KeyRepeat:
      // Repeats add no second entry, so one KeyUp releases the key.
      if (ev.a != 0) in.held.insert(ev.a);
      // Zero stays out because TakeKey returns it for an empty queue.
      if (ev.b != 0) in.Push(ev.b);  // a repeat types again
      break;
    case InputKind::KeyUp:
      in.held.erase(ev.a);
      break;
    case InputKind::FocusChange:
      in.Forget();
      break;
    case InputKind::Close:
      in.close_request = true;
      break;
    case InputKind::End:
      in.end_request = true;
      break;
    case InputKind::Calm:
      in.calm = ev.a != 0;
      break;
    case InputKind::Language:
      in.language = {ev.a, ev.b};
      break;
    case InputKind::Reach:
      in.next_reach = ev.a;
      in.next_tie = ev.b;
      break;
  }
}

}  // namespace plat
