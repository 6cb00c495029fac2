// The rules of a left click: the glass pane, the stroke of the net, and the
// penalty that takes a collected butterfly away.
#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "game/globals.h"
#include "game/language.h"

using plat::P;

namespace {

// A stroke catches a resting butterfly whose rest point lies less than 16
// pixels from the click: the squared distance stays below this.
constexpr double ReachSq = double{layout::NetReach} * layout::NetReach;

// The squared distance from (x, y) to a butterfly's rest point, each square
// as a power of 2.0, as the click's rule measures it.
double DistSq(int x, int y, const TBfly& b) {
  return std::pow(x - b.x, 2.0) + std::pow(y - b.y, 2.0);
}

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

std::array<int, 2> AimOfPress(int x, int y, int reach, int tie) {
  if (reach <= 0) return {x, y};
  const double r = std::max(reach, layout::NetReach);
  const TBfly* nearest = nullptr;
  double nearest_d = HUGE_VAL, second_d = HUGE_VAL;
  for (int i = 0; i < BflyCnt; ++i) {
    const TBfly* b = Bflys[i].get();
    if (!b || !IsResting(*b)) continue;
    const double d = DistSq(x, y, *b);
    if (d < nearest_d) {
      second_d = nearest_d;
      nearest = b;
      nearest_d = d;
    } else if (d < second_d) {
      second_d = d;
    }
  }
  if (!nearest || !(nearest_d < r * r)) return {x, y};
  if (std::sqrt(second_d) - std::sqrt(nearest_d) < tie) return {x, y};
  return {nearest->x, nearest->y};
}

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
    const double d = DistSq(x, y, *b);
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
