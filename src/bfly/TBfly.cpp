#include "bfly/TBfly.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <span>

#include "assets.h"
#include "game/globals.h"

std::array<plat::Image, SpeciesCnt> BflyImg{};
std::array<plat::Image, SpeciesCnt> BflyIcon{};
int FrmCnt = 0;
std::array<int, 12> FlapSeq1{};
std::array<int, 10> FlapSeq2{};
std::array<int, 8> FlapSeq3{};
std::array<int, 6> SitSeq{};

namespace {

using layout::FieldH;
using layout::FieldW;
// Entry and exit points lie this far beyond an edge, landing spots this far
// inside every edge.
constexpr int Margin = 46;
// A new landing spot keeps this far from the swarm-mates' spots on at least
// one axis.
constexpr int Clearance = 92;
// Enough draws to find a spot whenever one is reasonably free; past that a
// spot near a swarm-mate is better than a frozen game.
constexpr int MaxCandidates = 1000;

// Milliseconds a pixel of flight: the first flight in, a flight from spot to
// spot, and an escape at about twice the usual speed.
constexpr double FirstFlightMsPerPx = 8.0;
constexpr double FlightMsPerPx = 7.0;
constexpr double FleeMsPerPx = 4.0;
// Milliseconds between wing steps, flying and resting.
constexpr int FlapStepMs = 10;
constexpr int SitStepMs = 80;
// A pause of resting wings lasts this many sitting steps' time.
constexpr int MinPauseSteps = 2, MaxPauseSteps = 400;
// How long a butterfly rests and how long a turn takes, ms.
constexpr int MinRestMs = 3000, MaxRestMs = 7000;
constexpr int MinTurnMs = 1000, MaxTurnMs = 5000;

// Wing-beat style 1, 2 or 3 (the flying `act`) flaps through FlapSeq1, 2 or
// 3.
std::span<const int> FlapSeq(int act) {
  switch (act) {
    case 1:
      return FlapSeq1;
    case 2:
      return FlapSeq2;
    default:
      return FlapSeq3;
  }
}

bool OutsideField(int x, int y) {
  return x < 0 || x > FieldW || y < 0 || y > FieldH;
}

}  // namespace

TBfly* TBfly::cfg(int w, int h) {
  auto& p = plat::P();
  FrmCnt = layout::CellCnt;
  FlapSeq1 = {0, 1, 3, 5, 7, 9, 11, 10, 8, 6, 4, 2};
  FlapSeq2 = {0, 2, 5, 8, 10, 11, 9, 6, 3, 1};
  FlapSeq3 = {0, 3, 6, 9, 11, 8, 5, 2};
  SitSeq = {0, 1, 2, 3, 2, 1};
  for (int n = 0; n < SpeciesCnt; ++n) {
    BflyImg[n] =
        p.LoadAnimImage(assets::Path(assets::Pic::Strip, n), w, h, 0, FrmCnt);
    BflyIcon[n] = p.LoadImage(assets::Path(assets::Pic::Icon, n));
    p.MidHandle(BflyImg[n]);
    p.MidHandle(BflyIcon[n]);
  }
  return nullptr;
}

std::unique_ptr<TBfly> TBfly::build() {
  auto& p = plat::P();
  auto b = std::make_unique<TBfly>();
  b->Nr = p.Rand(0, SpeciesCnt - 1);
  const Point e = GetEdgePos();
  b->x = e[0];
  b->y = e[1];
  b->r = static_cast<float>(p.RndF() * 360.0);
  b->XY_TiCtr = std::make_unique<TTiCtr>();
  b->R_TiCtr = std::make_unique<TTiCtr>();
  b->R_TiCtr->Start();
  b->rot_per = p.Rand(MinTurnMs, MaxTurnMs);
  Scared = 0;
  return b;
}

void TBfly::NewTurn() {
  auto& p = plat::P();
  r_way = static_cast<float>(
      std::fmod(static_cast<double>(r) + p.RndF() * 360.0, 360.0));
  rot_per = p.Rand(MinTurnMs, MaxTurnMs);
}

void TBfly::NewEasing() {
  Xmo_sty = plat::P().Rand(0, EaseCnt - 1);
  Ymo_sty = plat::P().Rand(0, EaseCnt - 1);
}

void TBfly::FlightPeriod(double k) {
  const double dx = x_Tar - x;
  const double dy = y_Tar - y;
  fly_per = static_cast<std::int32_t>(
      k * std::sqrt(std::pow(dx, 2.0) + std::pow(dy, 2.0)));
}

// Is this butterfly the one in the slot being shown? show and getNTar find
// their swarm-mates, and empty their own slot, through BflyIdx.
bool TBfly::InOwnSlot() const {
  return BflyIdx >= 0 && BflyIdx < SlotCnt && Bflys[BflyIdx].get() == this;
}

int TBfly::show() {
  assert(InOwnSlot());
  if (act == ActNew) {
    FirstFlight();
  } else if (act >= ActFlyFirst && act <= ActFlyLast) {
    Fly();  // may empty this slot: touch nothing of this butterfly after it
  } else if (IsResting(*this)) {
    Rest();
  } else {
    Flee();
  }
  return 0;
}

void TBfly::FirstFlight() {
  const Point t = getNTar();
  x_Tar = t[0];
  y_Tar = t[1];
  NewEasing();
  NewTurn();  // the turn controller has run since build
  FlightPeriod(FirstFlightMsPerPx);
  XY_TiCtr->Start();
  flt_Ti = ClockStamp();
  act = ActFlyFirst;
  // Until its first flying frame it is still at its entry point, which is
  // where an escape starting now must begin.
  mvd_x = static_cast<float>(x);
  mvd_y = static_cast<float>(y);
}

void TBfly::Fly() {
  auto& p = plat::P();
  R_TiCtr->UpTi();
  R_TiCtr->UpSt(rot_per);
  const float turned = R_TiCtr->GetVal(1);
  mvd_r = turned;
  if (turned >= 0.999f) {
    mvd_r = r + r_way;
    r = mvd_r;
    NewTurn();
    R_TiCtr->Start();
  } else {
    mvd_r = r + turned * r_way;
  }
  p.SetRotation(mvd_r);

  XY_TiCtr->UpTi();
  XY_TiCtr->UpSt(fly_per);
  mvd_x = static_cast<float>(x) +
          XY_TiCtr->GetVal(Xmo_sty) * static_cast<float>(x_Tar - x);
  mvd_y = static_cast<float>(y) +
          XY_TiCtr->GetVal(Ymo_sty) * static_cast<float>(y_Tar - y);

  const std::span<const int> seq = FlapSeq(act);
  p.DrawImage(BflyImg[Nr], mvd_x, mvd_y, seq[frmidx]);

  // One wing step a call at most, timed from this moment, so a late frame
  // never skips cells.
  if (StampDiff(ClockStamp(), flt_Ti) >= FlapStepMs) {
    flt_Ti = ClockStamp();
    if (++frmidx >= static_cast<int>(seq.size())) {
      frmidx = 0;
      act = p.Rand(ActFlyFirst, ActFlyLast);
    }
  }

  if (std::fabs(mvd_x - static_cast<float>(x_Tar)) < 1.0f &&
      std::fabs(mvd_y - static_cast<float>(y_Tar)) < 1.0f)
    Land();
}

// Arrived within a pixel of the flight's end: rest there, or, beyond an edge
// after an escape, leave the game.
void TBfly::Land() {
  auto& p = plat::P();
  x = static_cast<std::int32_t>(mvd_x);
  y = static_cast<std::int32_t>(mvd_y);
  act = p.Rand(ActRestOpen, ActRestClosed);
  r = mvd_r;
  NewTurn();
  R_TiCtr->Start();
  flt_Ti = ClockStamp();
  wait_Ti = ClockStamp();
  frmidx = 0;
  wait_per = p.Rand(MinRestMs, MaxRestMs);
  if (OutsideField(x, y)) {
    // Emptying the slot destroys this butterfly: touch nothing of it.
    Bflys[BflyIdx].reset();
    ++GoneCnt;
  }
}

void TBfly::Rest() {
  auto& p = plat::P();
  if (StampDiff(ClockStamp(), wait_Ti) > wait_per) {
    const Point t = getNTar();
    x_Tar = t[0];
    y_Tar = t[1];
    NewEasing();
    FlightPeriod(FlightMsPerPx);
    XY_TiCtr->Start();
    R_TiCtr->Start();  // the turn drawn on arrival starts from its beginning
    flt_Ti = ClockStamp();
    act = ActFlyLast;
    frmidx = 0;
  }
  p.SetRotation(r);
  const int closed = FrmCnt - 1;
  const int cell =
      act == ActRestOpen ? SitSeq[frmidx] : closed - SitSeq[frmidx];
  p.DrawImage(BflyImg[Nr], static_cast<float>(x), static_cast<float>(y), cell);

  if (frmidx == 0) {
    // Resting wings pause for a while that is drawn anew every frame.
    const int k = p.Rand(MinPauseSteps, MaxPauseSteps);
    if (StampDiff(ClockStamp(), flt_Ti) >= SitStepMs * k) {
      flt_Ti = ClockStamp();
      frmidx = 1;
    }
  } else if (StampDiff(ClockStamp(), flt_Ti) >= SitStepMs) {
    flt_Ti = ClockStamp();
    frmidx = (frmidx + 1) % static_cast<int>(SitSeq.size());
  }
}

// Startled: flee at about twice the usual speed to beyond an edge.
void TBfly::Flee() {
  Scared = 1;
  const Point e = GetEdgePos();
  if (x_Tar == 0 && y_Tar == 0) {
    // Never shown, so never set on its way: it is still at its entry point.
    mvd_x = static_cast<float>(x);
    mvd_y = static_cast<float>(y);
  }
  x = static_cast<std::int32_t>(mvd_x);
  y = static_cast<std::int32_t>(mvd_y);
  x_Tar = e[0];
  y_Tar = e[1];
  NewEasing();
  NewTurn();  // neither r nor the turn controller moves: the picture jumps
  FlightPeriod(FleeMsPerPx);
  XY_TiCtr->Start();
  flt_Ti = ClockStamp();
  act = ActFlyFirst;
}

Point TBfly::getNTar() const {
  assert(InOwnSlot());
  auto& p = plat::P();
  const int cnt = std::clamp(BflyCnt, 0, SlotCnt);
  Point c{};
  for (int n = 1;; ++n) {
    c = {p.Rand(Margin, FieldW - Margin), p.Rand(Margin, FieldH - Margin)};
    if (n >= MaxCandidates) return c;
    bool refused = false;
    for (int i = 0; i < cnt && !refused; ++i) {
      if (i == BflyIdx || !Bflys[i]) continue;
      const TBfly& b = *Bflys[i];
      refused = (std::abs(c[0] - b.x_Tar) < Clearance &&
                 std::abs(c[1] - b.y_Tar) < Clearance) ||
                (std::abs(c[0] - b.x) < Clearance &&
                 std::abs(c[1] - b.y) < Clearance);
    }
    if (!refused) return c;
  }
}

Point GetEdgePos() {
  auto& p = plat::P();
  switch (p.Rand(0, 3)) {
    case 0:
      return {-Margin, p.Rand(0, FieldH)};
    case 1:
      return {FieldW + Margin, p.Rand(0, FieldH)};
    case 2:
      return {p.Rand(0, FieldW), -Margin};
    default:
      return {p.Rand(0, FieldW), FieldH + Margin};
  }
}
