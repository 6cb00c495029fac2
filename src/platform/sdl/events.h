// SDL's window events as the game's plain input events.
#pragma once

#include <SDL_events.h>

#include <vector>

#include "platform/input_event.h"
#include "platform/letterbox.h"
#include "platform/platform.h"
#include "platform/utf8.h"

namespace plat {

// A finger's reach and its margin in window pixels on a display of `dpi`
// pixels an inch, rounded up. A display that tells no size (0), or one no
// screen has, is taken at CSS's 96 pixels an inch.
FingerAim FingerInWindow(float dpi);

// Appends what `ev` means to the game; pointer positions are mapped from the
// window to the canvas through `box`, unclamped. A press synthesised from a
// touch first jumps the pointer there, a finger having no path between
// touches, and carries the finger's reach, `finger` in window pixels.
void TranslateEvent(const SDL_Event& ev, const Letterbox& box,
                    const FingerAim& finger, std::vector<InputEvent>& out);

}  // namespace plat
