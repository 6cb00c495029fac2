// The time controller: turns the milliseconds since its start into a
// progress from 0 to 1, read through one of fifteen easing curves.
#pragma once

#include <cstdint>

class TTiCtr {
 public:
  std::int32_t StTi = 0;    // stamp of the last Start
  std::int32_t ReStPo = 0;  // stamp the last UpSt measured from
  std::int32_t Now = 0;     // stamp of the last UpTi
  std::int32_t Dur = 0;     // Now - StTi as of the last UpTi
  std::int32_t Rep = 0;     // whole periods elapsed at the last UpSt
  float GS = 0.0f;          // progress at the last UpSt, 0..1

  int Start();
  int UpTi();
  int UpSt(int per);
  float GetVal(int sty) const;
};

// The number of easing curves, styles 0 to EaseCnt - 1.
constexpr int EaseCnt = 15;

// Curve `sty` (0..14; anything else is linear) at progress t.
float Ease(int sty, double t);

// Wrapping difference of two 32-bit stamps, free of signed overflow.
inline std::int32_t StampDiff(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                   static_cast<std::uint32_t>(b));
}

// The platform clock as a signed stamp.
std::int32_t ClockStamp();
