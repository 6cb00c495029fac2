// The platform on SDL2: window and renderer, audio device, event pump,
// message boxes. The header stays free of SDL so main sees only the door.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {

class Journal;

struct SdlOptions {
  bool fullscreen = false;     // start covering the screen (F11 toggles it)
  Journal* journal = nullptr;  // records or replays the game when set
  // Reduced motion whatever the desktop says; without it, the desktop's
  // own setting is asked where it can be.
  bool reduced_motion = false;
  bool mute = false;  // no sound device is opened; every play is silent
  // The language of the game's texts ("fr"); "" for the game's own.
  std::string language;
};

// Starts SDL (video and events; audio on its own, so a missing sound device
// leaves a silent game, as muting does) and makes the folder holding the game's
// pictures and sounds the current folder. nullptr, with one line on stderr,
// when SDL cannot start. Destroying the platform closes the window first and
// then shuts the audio down. `early_sounds` start decoding on a worker thread
// at once; loading one of them later takes the result, so a long sound is ready
// sooner.
std::unique_ptr<Platform> StartSdlPlatform(
    const std::vector<std::string>& early_sounds = {},
    const SdlOptions& options = {});

}  // namespace plat
