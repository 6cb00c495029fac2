// The help screen: all thirteen species and how to play. It waits for a
// typed character or a close request and swallows both.
#include "game/game.h"
#include "game/globals.h"

using plat::P;

void ShowHelp() {
  P().Cls();
  P().ShowPointer();
  for (int k = 0; k < 7; ++k) {
    P().DrawImage(BflyImg[k], 100 + 100 * k, 150, 0);
    P().DrawImage(BflyIcon[k], 100 + 100 * k, 190);
  }
  for (int k = 0; k < 6; ++k) {
    P().DrawImage(BflyImg[7 + k], 100 + 100 * k, 290, 0);
    P().DrawImage(BflyIcon[7 + k], 100 + 100 * k, 330);
  }
  P().SetColor(0, 0, 0);
  P().SetScale(2, 2);
  static constexpr int rows[6] = {40, 400, 440, 480, 520, 560};
  for (int i = 0; i < 6; ++i) P().DrawText(HelpLines[i], 50, rows[i]);
  P().SetColor(255, 255, 255);
  P().SetScale(1, 1);
  P().Flip();

  // Sleeps on window input rather than spinning: the screen costs nothing.
  for (;;) {
    if (P().GetKey() != 0) break;
    if (P().AppTerminate()) break;
    P().WaitInput(250);
  }

  // Clicks made here never reach the game; the pointer goes back to where
  // the net was, so leaving the screen measures no motion.
  P().FlushMouse();
  P().MovePointer(OldMouse[0], OldMouse[1]);
  P().HidePointer();
}
