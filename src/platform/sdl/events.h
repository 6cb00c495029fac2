// SDL's window events as the game's plain input events.
#pragma once

#include <SDL_events.h>

#include <vector>

#include "platform/input_event.h"
#include "platform/letterbox.h"
#include "platform/utf8.h"

namespace plat {

// Appends what `ev` means to the game; pointer positions are mapped from the
// window to the canvas through `box`, unclamped. A press synthesised from a
// touch first jumps the pointer there: a finger has no path between touches.
void TranslateEvent(const SDL_Event& ev, const Letterbox& box,
                    std::vector<InputEvent>& out);

}  // namespace plat
