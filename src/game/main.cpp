// The program entry: start the platform, run the game, close the platform.
#include "game/game.h"
#include "platform/sdl_platform.h"

int main() {
  auto platform = plat::StartSdlPlatform();
  if (!platform) return 1;
  plat::SetPlatform(platform.get());
  const int rc = GameMain();
  plat::SetPlatform(nullptr);
  // Destroying the platform closes the window, then shuts the audio down.
  return rc;
}
