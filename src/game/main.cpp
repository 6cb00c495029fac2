// The program entry: start the platform, run the game, close the platform.
#include "game/game.h"
#include "platform/sdl_platform.h"

int main() {
  std::unique_ptr<plat::Platform> platform;
  try {
    // The music is by far the largest file: it decodes while the window
    // opens and the pictures load, and is still loaded in its turn.
    platform = plat::StartSdlPlatform({"snd/Music.ogg"});
    if (!platform) return 1;
    plat::SetPlatform(platform.get());
    const int rc = GameMain();
    plat::SetPlatform(nullptr);
    // Destroying the platform closes the window, then shuts the audio down.
    return rc;
  } catch (...) {
    return ReportUncaught(platform.get());
  }
}
