// The ten target species of a game, the collection panel on the right, and
// what follows a complete collection.
#include "game/game.h"
#include "game/globals.h"
#include "game/language.h"

using plat::P;

std::array<int, layout::TargetCnt> PickTargets() {
  std::array<int, layout::TargetCnt> list{};
  for (int i = 0; i < layout::TargetCnt; ++i) {
    bool taken;
    do {
      list[i] = P().Rand(0, SpeciesCnt - 1);
      taken = false;
      for (int k = 0; k < i; ++k) taken = taken || list[k] == list[i];
    } while (taken);
  }
  return list;
}

void DrawPanel() {
  using namespace layout;
  P().DrawImage(PanelImg, PanelX, 0);
  for (int i = 0; i < TargetCnt; ++i) {
    const int y = PanelIconY + PanelRowH * i;
    P().DrawImage(BflyIcon[TarList[i]], PanelIconX, static_cast<float>(y));
    if (Coll[i] != -1)
      P().DrawImage(BflyImg[Coll[i]], PanelIconX,
                    static_cast<float>(y - PanelCaughtAbove), 0);
  }
}

bool Congratulate() {
  return Ask(Tr(CongratText));
}

void RestartGame() {
  CollCnt = 0;
  Coll.fill(-1);
  TarList = PickTargets();
  // The old swarm vanishes at once; it does not fly off.
  for (int i = 0; i < BflyCnt; ++i) Bflys[i].reset();
  GoneCnt = BflyCnt;
  CollDone = 0;
  ShowHelp();
}
