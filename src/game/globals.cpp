/*
 * Holds the swarm and music state that StartUp sets before play.
 */
#include "game/globals.h"

std::array<std::unique_ptr<TBfly>, SlotCnt> Bflys;
int BflyCnt = 0;
int BflyIdx = 0;
int GoneCnt = 0;
int Scared = 0;
int CollDone = 0;
Point OldMouse = FieldCentre;
plat::Sound Music = 0;
plat::Channel MusicChn = 0;
