// The platform in a web page, for the WebAssembly build.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/recording.h"

namespace plat {

// The game's text for a recording the page cannot replay.
using RefusalText = std::string (*)(RecordingError);

// Runs `game` on the page's platform, again and again: after each game the
// page shows its end screen and waits for the player to ask for another.
[[noreturn]] void RunWebGame(int (*game)(), RefusalText refusal);

}  // namespace plat
