// The program entry: read the command line, start the platform, run the
// game, close the platform.
#include <cstdio>

#include "game/command_line.h"
#include "game/game.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// Answers --help, --version and mistakes; -1 when the game is to be played.
int AnswerCommandLine(const CmdLine& cmd) {
  switch (cmd.action) {
    case CmdAction::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CmdAction::Version:
      std::puts("Wingmere-2 " WINGMERE_VERSION);
      return 0;
    case CmdAction::BadOption:
      std::fputs(BadOptionText(cmd.bad).c_str(), stderr);
      return 2;
    case CmdAction::Play:
      break;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const CmdLine cmd =
      ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (const int rc = AnswerCommandLine(cmd); rc >= 0) return rc;
  std::unique_ptr<plat::Platform> platform;
  try {
    // The music is by far the largest file: it decodes while the window
    // opens and the pictures load, and is still loaded in its turn.
    platform = plat::StartSdlPlatform({"snd/Music.ogg"},
                                      {.fullscreen = cmd.fullscreen});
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
