// One butterfly, the pictures and wing tables all butterflies share, and
// the choosers of entry points and landing spots.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "timing/TTiCtr.h"

using Point = std::array<int, 2>;

class TBfly {
 public:
  std::int32_t Nr = 0;   // species 0..12
  std::int32_t act = 0;  // 0 new, 1-3 flying, 4-5 resting, above 5 startled
  float r = 0;           // rotation at the start of the current turn
  float r_way = 0;       // degrees added over the current turn, [0, 360)
  std::int32_t frmidx = 0;
  std::int32_t x = 0;  // start of the current flight; the rest point
  std::int32_t y = 0;
  float mvd_y = 0;  // where the butterfly is drawn while flying
  float mvd_x = 0;
  std::int32_t x_Tar = 0;
  std::int32_t y_Tar = 0;
  std::int32_t Xmo_sty = 0;
  std::int32_t Ymo_sty = 0;
  std::int32_t wait_per = 0;
  std::int32_t fly_per = 0;
  std::int32_t rot_per = 0;
  std::unique_ptr<TTiCtr> XY_TiCtr;
  std::unique_ptr<TTiCtr> R_TiCtr;
  std::int32_t flt_Ti = 0;
  std::int32_t wait_Ti = 0;
  float mvd_r = 0;

  static TBfly* cfg(int w, int h);
  static std::unique_ptr<TBfly> build();
  // Advances and draws this butterfly. When it has fled it empties its own
  // slot Bflys[BflyIdx], which destroys it: the caller must not touch it.
  int show();
  Point getNTar() const;

 private:
  void NewTurn();
  void NewEasing();
  void FlightPeriod(double k);
};

Point GetEdgePos();

// Species assets and wing tables, filled by TBfly::cfg.
constexpr int SpeciesCnt = 13;
extern std::array<plat::Image, SpeciesCnt> BflyImg;
extern std::array<plat::Image, SpeciesCnt> BflyIcon;
extern int FrmCnt;
extern std::array<int, 12> FlapSeq1;
extern std::array<int, 10> FlapSeq2;
extern std::array<int, 8> FlapSeq3;
extern std::array<int, 6> SitSeq;
