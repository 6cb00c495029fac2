// The program entry of the web build.
#include "game/game.h"
#include "platform/web/web_platform.h"

int main() {
  plat::RunWebGame(GameMain, {RecordingErrorText, ReplayStoppedText,
                              ReplayAstrayText, ReplayDoneText});
}
