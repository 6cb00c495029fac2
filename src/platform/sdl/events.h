// SDL's window events onto the input state: the event pump feeds every event
// through ApplyEvent, and the queries read and reset the state.
#pragma once

#include <SDL_events.h>

#include "platform/input_state.h"
#include "platform/utf8.h"

namespace plat {

void ApplyEvent(InputState& in, const SDL_Event& ev);

}  // namespace plat
