// The rules of a left click: the glass pane, the stroke of the net, and the
// penalty that takes a collected butterfly away.
#include <cmath>

#include "game/game.h"
#include "game/globals.h"
#include "game/language.h"

using plat::P;

namespace {

// A stroke catches a resting butterfly whose rest point lies less than 16
// pixels from the click: the squared distance stays below this.
constexpr double ReachSq = 256.0;

// Takes one collected butterfly away at random. Only called with CollCnt > 0,
// so the draw always ends.
void Penalty() {
  int k;
  do {
    k = P().Rand(0, layout::TargetCnt - 1);
  } while (Coll[k] == -1);
  Coll[k] = -1;
  CollCnt -= 1;
}

}  // namespace

void HandleClick(int x, int y) {
  if (layout::OnGlass(x, y)) {
    P().PlaySound(SndWHit);
    if (CollCnt > 0) {
      Tell(Tr(MsgTexts[0]));
      Penalty();
    } else {
      Tell(Tr(MsgTexts[1]));
    }
    return;
  }

  P().PlaySound(SndHit);
  const int cnt = BflyCnt;
  for (int i = 0; i < cnt; ++i) {
    TBfly* b = Bflys[i].get();
    if (!b || !IsResting(*b)) continue;
    double d = std::pow(x - b->x, 2.0) + std::pow(y - b->y, 2.0);
    if (!(d < ReachSq)) continue;

    int j = 0;
    while (j < layout::TargetCnt && TarList[j] != b->Nr) ++j;
    if (j < layout::TargetCnt && Coll[j] == -1) {
      P().PlaySound(SndCatched);
      Coll[j] = b->Nr;
      CollCnt += 1;
      if (CollCnt == layout::TargetCnt) CollDone = 1;
      Bflys[i].reset();
      GoneCnt += 1;
    } else if (j < layout::TargetCnt) {
      P().PlaySound(SndDouble);
      Tell(Tr(MsgTexts[2]));
      Penalty();
    } else {
      P().PlaySound(SndDouble);
      if (CollCnt > 0) {
        Tell(Tr(MsgTexts[3]));
        Penalty();
      } else {
        Tell(Tr(MsgTexts[4]));
      }
    }
  }
}
