// X errors that SDL's own X11 code may cause and that must not end the game.
// Kept apart from sdl_platform.cpp: Xlib's macros clash with plain names.
#pragma once

namespace plat {

// Where SDL runs on X11, ignores BadWindow on a sent event (see the .cpp);
// every other X error goes on to the handler installed before. Call after
// SDL's video has started.
void TolerateLateWakeups();

}  // namespace plat
