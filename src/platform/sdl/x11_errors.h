// X errors that SDL's own X11 code may cause and that must not end the game.
// Kept apart from sdl_platform.cpp: Xlib's macros clash with plain names.
#pragma once

namespace plat {

// Ignores BadWindow on a sent X event (see the .cpp); every other X error
// goes on to Xlib's default handler. Call before SDL's video starts, so the
// handler SDL puts back when it quits is this one.
void TolerateLateWakeups();

}  // namespace plat
