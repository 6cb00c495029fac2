// The platform in a web page, for the WebAssembly build.
#pragma once

#include "platform/platform.h"

namespace plat {

// Runs `game` on the page's platform, again and again: after each game the
// page shows its end screen and waits for the player to ask for another.
[[noreturn]] void RunWebGame(int (*game)());

}  // namespace plat
