// The few globals that the game flow owns and the butterflies share.
#pragma once

#include <array>
#include <memory>

#include "bfly/TBfly.h"
#include "layout.h"
#include "platform/platform.h"

constexpr int SlotCnt = 10;
// Where the net starts: the middle of the playfield.
constexpr Point FieldCentre{layout::FieldW / 2, layout::FieldH / 2};

extern std::array<std::unique_ptr<TBfly>, SlotCnt> Bflys;
extern int BflyCnt;   // size of the current swarm: 2, 4, 6, 8 or 10
extern int BflyIdx;   // slot being shown
extern int GoneCnt;   // caught or fled members of the current swarm
extern int Scared;    // 1 once a member of the swarm has started to flee
extern int CollDone;  // 1 once the tenth species is collected
extern Point OldMouse;
extern plat::Sound Music;
extern plat::Channel MusicChn;
