// One butterfly, the pictures and wing tables all butterflies share, and
// the choosers of entry points and landing spots.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "layout.h"
#include "platform/platform.h"
#include "timing/TTiCtr.h"

using Point = std::array<int, 2>;

class TBfly {
 public:
  // Values of `act`. 1 to 3 are flying, the value picking the wing beat
  // (FlapSeq1 to FlapSeq3); 4 and 5 are resting, with open or closed wing
  // poses; any value above ActRestClosed is startled; the frame loop writes
  // ActStartled.
  static constexpr std::int32_t ActNew = 0;
  static constexpr std::int32_t ActFlyFirst = 1;
  static constexpr std::int32_t ActFlyLast = 3;
  static constexpr std::int32_t ActRestOpen = 4;
  static constexpr std::int32_t ActRestClosed = 5;
  static constexpr std::int32_t ActStartled = 8;

  std::int32_t Nr = 0;   // its species, 0 to SpeciesCnt - 1: its strip
  std::int32_t act = 0;  // behaviour state, one of the values above
  float r = 0;           // rotation at the start of the current turn, degrees
  float r_way = 0;       // degrees added over the current turn, [0, 360)
  std::int32_t frmidx = 0;  // position in the wing table in use
  std::int32_t x = 0;       // start of the current flight; the rest point
  std::int32_t y = 0;
  float mvd_y = 0;  // where the butterfly is drawn while flying
  float mvd_x = 0;
  std::int32_t x_Tar = 0;  // end of the current flight
  std::int32_t y_Tar = 0;
  std::int32_t Xmo_sty = 0;          // easing curve of the flight's x movement
  std::int32_t Ymo_sty = 0;          // easing curve of the flight's y movement
  std::int32_t wait_per = 0;         // how long it rests, ms
  std::int32_t fly_per = 0;          // how long the current flight takes, ms
  std::int32_t rot_per = 0;          // how long the current turn takes, ms
  std::unique_ptr<TTiCtr> XY_TiCtr;  // times the flight
  std::unique_ptr<TTiCtr> R_TiCtr;   // times the turn
  std::int32_t flt_Ti = 0;   // clock at the last wing step, flying or resting
  std::int32_t wait_Ti = 0;  // clock when it came to rest
  float mvd_r = 0;           // rotation it is drawn with while flying

  static TBfly* cfg(int w, int h);
  static std::unique_ptr<TBfly> build();
  // Advances and draws this butterfly, which must sit in slot
  // Bflys[BflyIdx]. When it has fled it empties that slot, which destroys
  // it: the caller must not touch it.
  int show();
  // A free landing spot; the butterfly asking must sit in slot BflyIdx,
  // whose own spot does not count.
  Point getNTar() const;

 private:
  bool InOwnSlot() const;
  void FirstFlight();
  void Fly();
  void Rest();
  void Flee();
  void Land();
  void NewTurn();
  void NewEasing();
  void FlightPeriod(double k);
};

// Only a resting butterfly can be caught, or strike a penalty.
inline bool IsResting(const TBfly& b) {
  return b.act == TBfly::ActRestOpen || b.act == TBfly::ActRestClosed;
}

Point GetEdgePos();

// Species assets and wing tables, filled by TBfly::cfg.
using layout::SpeciesCnt;
extern std::array<plat::Image, SpeciesCnt> BflyImg;
extern std::array<plat::Image, SpeciesCnt> BflyIcon;
extern int FrmCnt;
extern std::array<int, 12> FlapSeq1;
extern std::array<int, 10> FlapSeq2;
extern std::array<int, 8> FlapSeq3;
extern std::array<int, 6> SitSeq;
