/*
 * Folds SDL events into an InputState that is read later. ApplyEvent records the pointer, held
 * keys, clicks, typed characters and close requests; the Take methods hand over what has gathered
 * and clear it, so each click or character is reported once. Characters wait in a ring queue, in
 * the order they came.
 */
#include "platform/input.h"

namespace plat {

void InputState::Push(int ch) {
  if (queue_len == QueueSize) return;  // a full queue drops what comes
  queue[(queue_head + queue_len) % QueueSize] = ch;
  ++queue_len;
}

int InputState::TakeKey() {
  // Zero means that nothing is waiting.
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

// Drops held keys, typed characters and clicks, but keeps the pointer position and a pending close
// request.
void InputState::Forget() {
  held.clear();
  queue_head = queue_len = 0;
  FlushMouse();
}

namespace {
// Keys that type a control character; SDL reports them only as key events.
int ControlChar(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    default:
      return 0;
  }
}
}  // namespace

void ApplyEvent(InputState& in, const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEMOTION:
      in.mouse_x = ev.motion.x;
      in.mouse_y = ev.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT) {
        in.left_down = true;
        // Counted apart from left_down, so a press and release between two reads still registers
        // as a click.
        ++in.left_hits;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT) in.left_down = false;
      break;
    case SDL_KEYDOWN:
      in.held.insert(ev.key.keysym.sym);
      // Auto-repeat types the character again.
      if (const int ch = ControlChar(ev.key.keysym.sym)) in.Push(ch);
      break;
    case SDL_KEYUP:
      in.held.erase(ev.key.keysym.sym);
      break;
    case SDL_TEXTINPUT:
      // One event can carry several characters. Letters arrive only here, so the key-down case
      // queues none of them twice.
      ForEachCodePoint(ev.text.text, [&](int cp) { in.Push(cp); });
      break;
    case SDL_QUIT:
      in.close_request = true;
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          // Closing the last window can also bring SDL_QUIT; both set one flag, so they merge
          // until TakeClose clears it.
          in.close_request = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // A key released while another window has the focus sends no key-up here and would
          // otherwise stay held.
          in.Forget();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          in.exposed = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace plat
