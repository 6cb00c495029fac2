// The platform in a web page, for the WebAssembly build.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/recording.h"

namespace plat {

// What the page's test mode says of a replay, in the game's words.
struct ReplayTexts {
  const char* (*refusal)(RecordingError);  // a file it cannot replay
  const char* stopped;                     // the player ended it early
  const char* astray;  // it went another way than the recorded game
  const char* done;    // it ended as the recorded game did
};

// What the page shows; the page's screen.js knows each by the same name.
enum class Screen { Loading, Help, Play, Box, End };
// Tells the page what it shows now, when that changes.
void ShowScreen(Screen screen);

// Runs `game` on the page's platform, again and again: after each game the
// page shows its end screen and waits for the player to ask for another.
[[noreturn]] void RunWebGame(int (*game)(), const ReplayTexts& replay);

}  // namespace plat
