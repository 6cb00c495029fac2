// The help screen: every species and how to play. It waits for a typed
// character or a close request and swallows both.
#include "game/game.h"
#include "game/globals.h"
#include "game/language.h"

using plat::P;

namespace {

using layout::HelpColCnt, layout::HelpDx, layout::HelpDy, layout::HelpIconBelow,
    layout::HelpTextRows, layout::HelpTextScale, layout::HelpTextX,
    layout::HelpX0, layout::HelpY0;

// The species stand in rows of up to HelpColCnt, as many rows as they need,
// each with its icon under it. The lines of text go above and below.
constexpr int RowCnt = (SpeciesCnt + HelpColCnt - 1) / HelpColCnt;

// A species' picture and icon reach half a cell either side of its place.
static_assert(HelpX0 + HelpDx * (HelpColCnt - 1) + layout::CellW / 2 <=
                  layout::CanvasW,
              "the help screen's rows are wider than the canvas");
static_assert(HelpY0 + HelpDy * (RowCnt - 1) + HelpIconBelow +
                      layout::CellH / 2 <=
                  HelpTextRows[1],
              "the help screen's species reach into its text: fewer species "
              "or another grid");

void DrawSpecies(int n) {
  const auto x = static_cast<float>(HelpX0 + HelpDx * (n % HelpColCnt));
  const auto y = static_cast<float>(HelpY0 + HelpDy * (n / HelpColCnt));
  P().DrawImage(BflyImg[n], x, y, 0);
  P().DrawImage(BflyIcon[n], x, y + HelpIconBelow);
}

void DrawHelp() {
  P().Cls();
  for (int n = 0; n < SpeciesCnt; ++n) DrawSpecies(n);
  P().SetColor(0, 0, 0);
  P().SetScale(HelpTextScale, HelpTextScale);
  for (int i = 0; i < 6; ++i)
    P().DrawText(Tr(HelpLines[i]), HelpTextX,
                 static_cast<float>(HelpTextRows[i]));
  P().SetColor(255, 255, 255);
  P().SetScale(1, 1);
  P().Flip();
}

}  // namespace

void ShowHelp() {
  P().ShowPointer();
  std::string shown = P().Language();
  DrawHelp();

  // Sleeps on window input rather than spinning: the screen costs nothing.
  // A language chosen meanwhile (the page's menu) redraws it in that one.
  for (;;) {
    if (P().GetKey() != 0) break;
    if (P().AppTerminate()) break;
    P().WaitInput(250);
    if (P().Language() != shown) {
      shown = P().Language();
      DrawHelp();
    }
  }

  // Clicks made here never reach the game; the pointer goes back to where
  // the net was, so leaving the screen measures no motion.
  P().FlushMouse();
  P().MovePointer(OldMouse[0], OldMouse[1]);
  P().HidePointer();
}
