// One game played on the fake platform by a scripted player, with the real
// platforms' random source, recorded; and the same recording played back.
// The unit tests replay it on the fake, and record_sample writes it for the
// desktop and the page to replay.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/recording.h"

struct PlayedGame {
  int rc = -1;
  std::string draws;               // every drawing, as DrawLog writes it
  std::vector<std::uint8_t> file;  // the recording, when one was made
  bool out_of_step = false;        // the replay could not follow
  int boxes = 0;                   // message boxes shown
};

// What a benchmark may add to a scripted game: the clock it starts at (the
// game seeds its chance from it, so each start is another game) and a look
// at the game's state before each frame, where a press would be judged.
struct ScriptedWatch {
  std::uint32_t start_ms = 5000;
  std::function<void()> before_frame;
};

// About `frames` frames of play: the player walks the net to wanted
// butterflies and catches them, strikes the glass, startles a swarm, opens
// the help screen, and at the end holds Escape (or what `last` says). The
// player's machine tells the game `wishes` from the start (calm, a
// language). With a `finger` that reaches the player taps beside each
// butterfly it aims at, beyond a mouse's reach.
PlayedGame RecordScriptedGame(
    int frames,
    plat::InputEvent last = plat::ev::KeyDown(plat::KeyEscape, plat::KeyEscape),
    const std::vector<plat::InputEvent>& wishes = {},
    const plat::FingerAim& finger = {}, const ScriptedWatch& watch = {});

// The recorded game played back on a fresh fake platform whose own clock
// tells other times: everything the game sees comes from the recording,
// even when the replaying machine itself wishes otherwise (`live_wishes`:
// calm, another language).
PlayedGame ReplayOnFake(plat::Recording rec,
                        const std::vector<plat::InputEvent>& live_wishes = {});
