#include "platform/input_state.h"

namespace plat {

void InputState::Push(int ch) {
  if (queue_len == QueueSize) return;  // a full queue drops what comes
  queue[(queue_head + queue_len) % QueueSize] = ch;
  ++queue_len;
}

int InputState::TakeKey() {
  if (queue_len == 0) return 0;
  const int ch = queue[queue_head];
  queue_head = (queue_head + 1) % QueueSize;
  --queue_len;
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
  return c;
}

void InputState::FlushMouse() {
  left_down = false;
  left_hits = 0;
}

void InputState::Forget() {
  held.clear();
  queue_head = queue_len = 0;
  FlushMouse();
}

}  // namespace plat
