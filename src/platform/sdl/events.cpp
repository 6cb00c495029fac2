/*
 * Turns one SDL event at a time into zero or more game input events, appended to the caller's list
 * in the order they must take effect. Pointer positions and finger lengths pass through the
 * letterbox from window to canvas units, while keys, text and focus need no mapping. Nothing is
 * kept between calls, so the finger's size, worked out from the display's density, is handed in
 * with each event.
 */
#include "platform/sdl/events.h"

#include <cmath>

#include "platform/platform.h"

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

// SDL numbers the buttons from 1, left first.
int ButtonOf(Uint8 button) {
  // Keeps SDL's order from ButtonLeft up: SDL button 3 becomes ButtonLeft + 2.
  return button - SDL_BUTTON_LEFT + ButtonLeft;
}

Point ToCanvas(const Letterbox& box, Sint32 x, Sint32 y) {
  return WindowToCanvas(box, {x, y}, CanvasW, CanvasH);
}

// A display whose reported size is wrong (a few millimetres, or none given
// as some) tells pixels an inch far outside every real screen's, from a
// wall's projection to a phone's.
constexpr float FewestDpi = 30, MostDpi = 1000;
}  // namespace

FingerAim FingerInWindow(float dpi) {
  // Both bounds are accepted; 0 and NaN fail the test and take the fallback.
  const double per_inch =
      dpi >= FewestDpi && dpi <= MostDpi ? dpi : layout::UnknownDisplayDpi;
  const auto px = [&](int tenth_mm) {
    return static_cast<int>(
        std::ceil(layout::FingerReachPx(per_inch, tenth_mm)));
  };
  return {px(layout::FingerReachTenthMm), px(layout::FingerTieTenthMm)};
}

void TranslateEvent(const SDL_Event& ev, const Letterbox& box,
                    const FingerAim& finger, std::vector<InputEvent>& out) {
  switch (ev.type) {
    case SDL_MOUSEMOTION: {
      const Point p = ToCanvas(box, ev.motion.x, ev.motion.y);
      out.push_back(ev::Moved(p.x, p.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // A touch needs its position and reach queued before the press, so that the press lands
      // under the finger. A real mouse press adds no position and relies on the motion events
      // before it.
      if (ev.button.which == SDL_TOUCH_MOUSEID) {
        const Point p = ToCanvas(box, ev.button.x, ev.button.y);
        out.push_back(ev::Jumped(p.x, p.y));
        out.push_back(
            ev::Reach(WindowToCanvasLength(box, finger.reach, CanvasW),
                      WindowToCanvasLength(box, finger.tie, CanvasW)));
      }
      out.push_back(ev::Pressed(ButtonOf(ev.button.button)));
      break;
    case SDL_MOUSEBUTTONUP:
      out.push_back(ev::Released(ButtonOf(ev.button.button)));
      break;
    case SDL_KEYDOWN: {
      const int key = ev.key.keysym.sym;
      // Zero for keys that type ordinary text; their characters arrive separately through
      // SDL_TEXTINPUT.
      const int ch = ControlChar(ev.key.keysym.sym);
      out.push_back(ev.key.repeat ? ev::KeyRepeat(key, ch)
                                  : ev::KeyDown(key, ch));
      break;
    }
    case SDL_KEYUP:
      out.push_back(ev::KeyUp(ev.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      // One text event may hold several characters; each code point becomes its own Typed event.
      ForEachCodePoint(ev.text.text,
                       [&](int cp) { out.push_back(ev::Typed(cp)); });
      break;
    case SDL_QUIT:
      out.push_back(ev::CloseRequest());
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back(ev::CloseRequest());
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // Loss and gain give the same event, which carries no direction.
          out.push_back(ev::FocusChanged());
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
