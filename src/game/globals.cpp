#include "game/globals.h"

std::array<std::unique_ptr<TBfly>, SlotCnt> Bflys;
int BflyCnt = 0;
int BflyIdx = 0;
int GoneCnt = 0;
int Scared = 0;
int CollDone = 0;
Point OldMouse{400, 300};
plat::Sound Music = 0;
plat::Channel MusicChn = 0;
