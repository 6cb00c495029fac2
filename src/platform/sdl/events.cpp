#include "platform/sdl/events.h"

namespace plat {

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
      ForEachCodePoint(ev.text.text, [&](int cp) { in.Push(cp); });
      break;
    case SDL_QUIT:
      in.close_request = true;
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          in.close_request = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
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
