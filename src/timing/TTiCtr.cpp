#include "timing/TTiCtr.h"

#include "platform/platform.h"

std::int32_t ClockStamp() {
  // Modular conversion: past 2^31 ms the stamp turns negative, which only
  // matters for StampDiff, and that wraps the same way.
  return static_cast<std::int32_t>(plat::P().Millisecs());
}

int TTiCtr::Start() {
  StTi = ClockStamp();
  Dur = 0;
  Rep = 0;
  return 0;
}

int TTiCtr::UpTi() {
  Now = ClockStamp();
  Dur = StampDiff(Now, StTi);
  return 0;
}

int TTiCtr::UpSt(int per) {
  ReStPo = StTi;
  if (per <= 0) {
    // A flight of no length: it is over as soon as it is looked at.
    Rep = 0;
    GS = 1.0f;
    return 0;
  }
  // The sign of the wrapped difference says whether Now lies before the
  // start, so a movement that spans the clock's wrap goes on smoothly.
  const std::int32_t e = StampDiff(Now, ReStPo);
  Rep = e / per;
  GS = static_cast<float>(1.0 * (e - Rep * per) / per);
  if (e < 0) {
    GS = 0.0f;
  } else if (Rep > 0) {
    GS = 1.0f;
  }
  return 0;
}

float TTiCtr::GetVal(int sty) const {
  return Ease(sty, GS);
}
