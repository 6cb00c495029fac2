// The help screen: all thirteen species and how to play. It waits for a
// typed character or a close request and swallows both.
#include "game/game.h"
#include "game/globals.h"

using plat::P;

namespace {

// The species stand in two rows, seven above and six below, each with its
// icon under it.
constexpr int FirstRowCnt = 7;
constexpr int SecondRowCnt = SpeciesCnt - FirstRowCnt;
constexpr int RowY[2] = {150, 290};
constexpr int ColX0 = 100, ColDx = 100;
constexpr int IconBelow = 40;

void DrawSpecies(int n, int row, int col) {
  const auto x = static_cast<float>(ColX0 + ColDx * col);
  const auto y = static_cast<float>(RowY[row]);
  P().DrawImage(BflyImg[n], x, y, 0);
  P().DrawImage(BflyIcon[n], x, y + IconBelow);
}

}  // namespace

void ShowHelp() {
  P().Cls();
  P().ShowPointer();
  for (int k = 0; k < FirstRowCnt; ++k) DrawSpecies(k, 0, k);
  for (int k = 0; k < SecondRowCnt; ++k) DrawSpecies(FirstRowCnt + k, 1, k);
  P().SetColor(0, 0, 0);
  P().SetScale(2, 2);
  static constexpr int rows[6] = {40, 400, 440, 480, 520, 560};
  for (int i = 0; i < 6; ++i)
    P().DrawText(HelpLines[i], 50, static_cast<float>(rows[i]));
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
