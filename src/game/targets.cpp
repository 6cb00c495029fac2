// The ten target species of a game, the collection panel on the right, and
// what follows a complete collection.
#include "game/game.h"
#include "game/globals.h"

using plat::P;

std::array<int, 10> PickTargets() {
  std::array<int, 10> list{};
  for (int i = 0; i < 10; ++i) {
    bool taken;
    do {
      list[i] = P().Rand(0, 12);
      taken = false;
      for (int k = 0; k < i; ++k) taken = taken || list[k] == list[i];
    } while (taken);
  }
  return list;
}

void DrawPanel() {
  P().DrawImage(PanelImg, 800, 0);
  for (int i = 0; i < 10; ++i) {
    P().DrawImage(BflyIcon[TarList[i]], 832, 50 + 60 * i);
    // The collected butterfly sits 28 pixels above its target's icon.
    if (Coll[i] != -1) P().DrawImage(BflyImg[Coll[i]], 832, 22 + 60 * i, 0);
  }
}

bool Congratulate() {
  return P().Confirm(CongratText);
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
