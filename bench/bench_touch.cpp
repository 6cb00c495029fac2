// A child's taps on the resting butterflies of real games, through the
// game's own judgement of a press. Scripted games are played on the fake
// platform; before each frame every resting butterfly off the pane is aimed
// at many times, each tap landing at the aimed rest point plus a normal
// offset per axis. Each tap is judged as the frame loop judges a press
// (AimOfPress with the device's reach), then by the click's rules: the
// glass, the aimed butterfly, another one, or nothing. Prints a Markdown
// page: bench_touch > docs/performance-touch.md (bench/touch.sh does so).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "bfly/TBfly.h"
#include "game/game.h"
#include "game/globals.h"
#include "layout.h"
#include "platform/letterbox.h"
#include "scripted_game.h"

namespace {

// Who presses: a finger on a page (its reach from CSS pixels), a finger on
// the desktop's window (from the display's pixels an inch), or a mouse.
enum class Hand { Page, Desktop, Mouse };

// How the game is shown on a device, and how far a tap strays there.
struct Device {
  const char* name;
  const char* shown;  // how the canvas comes to its size
  Hand hand;
  double px_per_mm;    // CSS (a page's) or window pixels a mm of the glass
  double px_per_game;  // those pixels a game pixel is shown as
  double told_dpi;     // the desktop's: the pixels an inch SDL tells
};

// Phones and tablets as Chromium emulates them, the canvas sized as
// page.css sizes it. An iPhone 13 has 460 pixels an inch at 3 pixels a CSS
// pixel; an iPad mini 326 at 2. A laptop's touch screen of 13.3 inches at
// 1920 x 1080 has 166 pixels an inch, the window shown 1:1; when its
// display tells SDL no size the game takes CSS's 96.
constexpr double Iphone13CssPerMm = 460.0 / 3.0 / 25.4;
constexpr double IpadMiniCssPerMm = 326.0 / 2.0 / 25.4;
constexpr double LaptopDpi = 166;
const std::array<Device, 6> Devices{{
    {"phone held sideways", "844 x 390 CSS px, canvas 561 px wide (0.65)",
     Hand::Page, Iphone13CssPerMm, 390.0 / layout::CanvasH, 0},
    {"phone upright", "390 x 844 CSS px, canvas at the viewport's width",
     Hand::Page, Iphone13CssPerMm, 390.0 / layout::CanvasW, 0},
    {"tablet sideways", "1024 x 768 CSS px, canvas 968 px wide", Hand::Page,
     IpadMiniCssPerMm, 968.0 / layout::CanvasW, 0},
    {"laptop touch screen", "166 dpi (13.3 inch, 1920 x 1080), told to SDL",
     Hand::Desktop, LaptopDpi / 25.4, 1.0, LaptopDpi},
    {"laptop, size untold", "166 dpi, SDL told nothing (96 dpi taken)",
     Hand::Desktop, LaptopDpi / 25.4, 1.0, layout::UnknownDisplayDpi},
    {"mouse", "the desktop's window, 1:1", Hand::Mouse, 0, 1.0, 0},
}};
constexpr std::size_t PageDevices = 3;  // the first three: the goal's

// The spread of a child's tap, per axis, in millimetres: the middle value
// is the one the goal is judged at, the others bound it.
constexpr std::array<double, 3> ChildSigmaMm{1.5, 2.5, 3.5};
constexpr std::size_t GoalSigma = 1;
constexpr double MouseSigmaPx = 1.0;

// `tenth_mm` as a device gives it to the game, in game pixels: on a page
// CSS pixels of a touch screen at the canvas's shown size, as input.js
// gives it; on the desktop window pixels at the display's pixels
// an inch, in canvas pixels, as the SDL platform gives it.
int GamePx(const Device& d, int tenth_mm) {
  switch (d.hand) {
    case Hand::Page:
      return layout::PagePx(tenth_mm, d.px_per_game * layout::CanvasW);
    case Hand::Desktop: {
      const plat::Letterbox own = plat::FitCanvas(
          layout::CanvasW, layout::CanvasH, layout::CanvasW, layout::CanvasH);
      const double px = layout::FingerReachPx(d.told_dpi, tenth_mm);
      return plat::WindowToCanvasLength(own, static_cast<int>(std::ceil(px)),
                                        layout::CanvasW);
    }
    case Hand::Mouse:
      break;
  }
  return 0;
}

// The finger's reach and margin on a device, or another reach.
plat::FingerAim FingerOn(const Device& d,
                         int tenth_mm = layout::FingerReachTenthMm) {
  return {GamePx(d, tenth_mm), GamePx(d, layout::FingerTieTenthMm)};
}

// The reach before it was measured in millimetres: 22 CSS pixels on a page,
// 22 window pixels on the desktop, and no margin.
constexpr int ReachBeforePx = 22;
plat::FingerAim ReachBefore(const Device& d) {
  if (d.hand == Hand::Mouse) return {};
  const double shown = d.px_per_game * layout::CanvasW;
  return {static_cast<int>(std::ceil(ReachBeforePx * layout::CanvasW / shown)),
          0};
}

// Other reaches tried on every device, in tenths of a millimetre: the
// neighbourhood of the game's.
constexpr std::array<int, 7> OtherReaches{40, 50, 55, 60, 65, 70, 80};

// Normal offsets from a fixed seed, by Box-Muller on the standard Mersenne
// Twister, so every standard library draws the same taps.
class Scatter {
 public:
  explicit Scatter(std::uint64_t seed) : gen_(seed) {}
  std::array<double, 2> Next(double sigma) {
    const double u1 =
        (static_cast<double>(gen_() >> 11) + 1.0) / 9007199254740993.0;
    const double u2 = static_cast<double>(gen_() >> 11) / 9007199254740992.0;
    const double r = sigma * std::sqrt(-2.0 * std::log(u1));
    const double a = 2.0 * 3.14159265358979323846 * u2;
    return {r * std::cos(a), r * std::sin(a)};
  }

 private:
  std::mt19937_64 gen_;
};

struct Tally {
  long taps = 0, aimed = 0, other = 0, glass = 0;
};

struct Rest {
  int x, y;
};

std::vector<Rest> RestingNow() {
  std::vector<Rest> r;
  for (int i = 0; i < BflyCnt; ++i) {
    const TBfly* b = Bflys[i].get();
    if (b && IsResting(*b)) r.push_back({b->x, b->y});
  }
  return r;
}

bool Within(int x, int y, const Rest& b) {
  const double d = std::pow(x - b.x, 2.0) + std::pow(y - b.y, 2.0);
  return d < double{layout::NetReach} * layout::NetReach;
}

// One tap aimed at `aim` landing at (x, y), judged with `finger`: what the
// stroke strikes, as HandleClick decides it (the pane first, then every
// resting butterfly near the judged point).
void Judge(Tally& t, const std::vector<Rest>& rest, std::size_t aim, int x,
           int y, const plat::FingerAim& finger) {
  ++t.taps;
  const auto [jx, jy] = AimOfPress(x, y, finger.reach, finger.tie);
  if (layout::OnGlass(jx, jy)) {
    ++t.glass;
    return;
  }
  bool other = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (!Within(jx, jy, rest[i])) continue;
    if (i == aim)
      ++t.aimed;
    else
      other = true;
  }
  if (other) ++t.other;
}

constexpr int Games = 5;
constexpr int FramesPerGame = 3600;  // a minute of play each
constexpr int TapsPerTarget = 6;     // each frame, at each resting butterfly
constexpr std::uint64_t TapSeed = 20261218;

std::string Share(long n, long of) {
  char s[16];
  std::snprintf(
      s, sizeof s, "%.1f %%",
      of ? 100.0 * static_cast<double>(n) / static_cast<double>(of) : 0.0);
  return s;
}

}  // namespace

namespace {

// One row a device and spread: the tallies of each rule over the same taps.
struct Row {
  const Device* d;
  double sigma_mm;  // 0: the mouse, in pixels
  double sigma_px;
  plat::FingerAim reach;
  Tally mouse, before, finger;
  std::array<Tally, OtherReaches.size()> other;
};

std::vector<Row> MakeRows() {
  std::vector<Row> rows;
  for (const Device& d : Devices) {
    if (d.hand == Hand::Mouse) {
      rows.push_back({&d, 0, MouseSigmaPx, {}, {}, {}, {}, {}});
      continue;
    }
    for (double s : ChildSigmaMm)
      rows.push_back({&d,
                      s,
                      s * d.px_per_mm / d.px_per_game,
                      FingerOn(d),
                      {},
                      {},
                      {},
                      {}});
  }
  return rows;
}

// The taps of one frame: every resting butterfly off the pane aimed at.
struct Taps {
  std::vector<Row> rows = MakeRows();
  Scatter scatter{TapSeed};
  long frames = 0, targets = 0, on_pane = 0;
  Tally beside_mouse, beside_before, beside_finger;

  // Taps exactly BesideCss CSS px from a resting butterfly's centre, in
  // eight directions, on the phone held sideways: a tap just off it.
  static constexpr double BesideCss = 16;

  void Beside(const std::vector<Rest>& rest, std::size_t a) {
    const Device& phone = Devices[0];
    const double beside = BesideCss / phone.px_per_game;
    for (int k = 0; k < 8; ++k) {
      const double t = k * std::numbers::pi / 4;
      const int x =
          static_cast<int>(std::floor(rest[a].x + 0.5 + beside * std::cos(t)));
      const int y =
          static_cast<int>(std::floor(rest[a].y + 0.5 + beside * std::sin(t)));
      Judge(beside_mouse, rest, a, x, y, {});
      Judge(beside_before, rest, a, x, y, ReachBefore(phone));
      Judge(beside_finger, rest, a, x, y, FingerOn(phone));
    }
  }

  void Aim(const std::vector<Rest>& rest, std::size_t a) {
    for (Row& r : rows) {
      for (int k = 0; k < TapsPerTarget; ++k) {
        const auto [dx, dy] = scatter.Next(r.sigma_px);
        // The page floors a point to its game pixel.
        const int x = static_cast<int>(std::floor(rest[a].x + 0.5 + dx));
        const int y = static_cast<int>(std::floor(rest[a].y + 0.5 + dy));
        Judge(r.mouse, rest, a, x, y, {});
        Judge(r.before, rest, a, x, y, ReachBefore(*r.d));
        Judge(r.finger, rest, a, x, y, r.reach);
        for (std::size_t i = 0; i < OtherReaches.size(); ++i)
          Judge(r.other[i], rest, a, x, y, FingerOn(*r.d, OtherReaches[i]));
      }
    }
  }

  void Frame() {
    const std::vector<Rest> rest = RestingNow();
    if (rest.empty()) return;
    ++frames;
    for (std::size_t a = 0; a < rest.size(); ++a) {
      // A butterfly behind the pane is no catch: a child learns to leave
      // it alone.
      if (layout::OnGlass(rest[a].x, rest[a].y)) {
        ++on_pane;
        continue;
      }
      ++targets;
      Beside(rest, a);
      Aim(rest, a);
    }
  }
};

// The goals at a child's middle spread on a device: nine taps in ten
// strike what they aim at, at most one in two hundred strikes another.
bool AimedMet(const Tally& t) {
  return 10 * t.aimed >= 9 * t.taps;
}
bool OtherMet(const Tally& t) {
  return 200 * t.other <= t.taps;
}
// On the glass no more often than by the mouse's rule, at every spread.
bool GlassMet(const Row& r) {
  return r.finger.glass <= r.mouse.glass;
}

std::string Three(const Tally& t) {
  return Share(t.aimed, t.taps) + " / " + Share(t.other, t.taps) + " / " +
         Share(t.glass, t.taps);
}

std::string Mm(int tenth_mm) {
  char s[16];
  std::snprintf(s, sizeof s, "%.1f mm", tenth_mm / 10.0);
  return s;
}

void PrintHead(const Taps& t) {
  const double page_css = layout::FingerReachPx(layout::TouchCssPerInch);
  std::printf(
      R"(# Reach of a finger

Made by `bash bench/touch.sh` (bench/bench_touch.cpp). How often a child's
tap strikes the butterfly it aims at, by the game's own code: %d scripted
games of %d frames on the fake platform (each started at another clock, so
with another seed); before each of the %ld frames with a resting
butterfly, every resting butterfly off the glass pane (%ld targets; %ld more
rested on the pane and were only in the way) is aimed at %d times on each
device at each spread. A tap lands at the rest point plus a normal offset
of σ per axis (tap seed %llu, the same taps for every rule), is judged by
`AimOfPress` with the device's reach and then by the click's rules: the
pane first, then every resting butterfly less than %d game pixels from the
judged point.

The game's finger reaches %s, unless another butterfly rests less than %s
farther than the nearest (the margin): on a page %.1f and %.1f CSS px (at
%d CSS px an inch, as phones and tablets lay a page out), in game pixels at
the size the canvas is shown; on the desktop the window pixels of those
millimetres at the pixels an inch the display tells SDL (%d when it tells
none), in canvas pixels.

- *mouse's rule*: a finger's press judged as a mouse's (no reach).
- *before*: the reach before it was sized in millimetres, %d CSS px on a
  page and %d window pixels on the desktop, without a margin.
- *finger*: the game as it is.
- Each cell: *aimed* (the aimed butterfly struck) / *another* (another
  struck, with the aimed one or not: a penalty or a catch the child did not
  mean) / *glass* (the pane struck).

| device | σ | reach, game px: before → now (margin) | mouse's rule | before | finger |
| --- | --- | --- | --- | --- | --- |
)",
      Games, FramesPerGame, t.frames, t.targets, t.on_pane, TapsPerTarget,
      static_cast<unsigned long long>(TapSeed), layout::NetReach,
      Mm(layout::FingerReachTenthMm).c_str(),
      Mm(layout::FingerTieTenthMm).c_str(), page_css,
      layout::FingerReachPx(layout::TouchCssPerInch, layout::FingerTieTenthMm),
      layout::TouchCssPerInch, layout::UnknownDisplayDpi, ReachBeforePx,
      ReachBeforePx);
}

// A press's reach as AimOfPress takes it: never less than the net's.
int Taken(const plat::FingerAim& f) {
  return f.reach > 0 ? std::max(f.reach, layout::NetReach) : 0;
}

void PrintRows(const Taps& t) {
  for (const Row& r : t.rows) {
    char sigma[48];
    if (r.sigma_mm > 0)
      std::snprintf(sigma, sizeof sigma, "%.1f mm = %.1f px", r.sigma_mm,
                    r.sigma_px);
    else
      std::snprintf(sigma, sizeof sigma, "%.0f px", r.sigma_px);
    std::printf("| %s | %s | %d → %d (%d) | %s | %s | %s |\n", r.d->name, sigma,
                Taken(ReachBefore(*r.d)), Taken(r.reach), r.reach.tie,
                Three(r.mouse).c_str(), Three(r.before).c_str(),
                Three(r.finger).c_str());
  }
}

void PrintGoals(const Taps& t) {
  std::printf(
      "\nThe goals, at σ %.1f mm: at least 90 %% of taps on the aimed "
      "butterfly, at most 0.5 %% on another; at every σ, on the glass no "
      "more often than by the mouse's rule.\n\n"
      "| device | aimed | another | glass |\n| --- | --- | --- | --- |\n",
      ChildSigmaMm[GoalSigma]);
  const auto met = [](bool ok) { return ok ? "met" : "not met"; };
  bool all = true;
  for (const Row& r : t.rows) {
    if (r.d->hand == Hand::Mouse || r.sigma_mm != ChildSigmaMm[GoalSigma])
      continue;
    bool glass = true;
    for (const Row& s : t.rows)
      if (s.d == r.d) glass = glass && GlassMet(s);
    const bool aimed = AimedMet(r.finger), other = OtherMet(r.finger);
    if (r.d < &Devices[PageDevices]) all = all && aimed && other && glass;
    std::printf("| %s | %s, %s | %s, %s | %s |\n", r.d->name,
                Share(r.finger.aimed, r.finger.taps).c_str(), met(aimed),
                Share(r.finger.other, r.finger.taps).c_str(), met(other),
                met(glass));
  }
  std::printf("\nOn the phones and the tablet: %s.\n", all ? "met" : "not met");
  std::printf(
      "Taps %.0f CSS px (%.1f mm) beside a resting butterfly's centre, in "
      "eight directions, phone held sideways: the aimed butterfly struck by "
      "%s by the mouse's rule, %s before, %s now.\n",
      Taps::BesideCss, Taps::BesideCss / Devices[0].px_per_mm,
      Share(t.beside_mouse.aimed, t.beside_mouse.taps).c_str(),
      Share(t.beside_before.aimed, t.beside_before.taps).c_str(),
      Share(t.beside_finger.aimed, t.beside_finger.taps).c_str());
}

// Other reaches at the goal's spread: what a shorter or longer one gives.
void PrintOthers(const Taps& t) {
  std::printf(
      "\nOther reaches at σ %.1f mm, with the same margin (aimed / another / "
      "glass), in game pixels on each device:\n\n| device |",
      ChildSigmaMm[GoalSigma]);
  for (int r : OtherReaches) std::printf(" %s |", Mm(r).c_str());
  std::printf("\n| --- |");
  for (std::size_t k = 0; k < OtherReaches.size(); ++k) std::printf(" --- |");
  std::printf("\n");
  std::array<bool, OtherReaches.size()> meets;
  meets.fill(true);
  for (const Row& r : t.rows) {
    if (r.d->hand == Hand::Mouse || r.sigma_mm != ChildSigmaMm[GoalSigma])
      continue;
    std::printf("| %s |", r.d->name);
    for (std::size_t k = 0; k < OtherReaches.size(); ++k) {
      std::printf(" %d px: %s |", Taken(FingerOn(*r.d, OtherReaches[k])),
                  Three(r.other[k]).c_str());
      if (r.d < &Devices[PageDevices])
        meets[k] = meets[k] && AimedMet(r.other[k]) && OtherMet(r.other[k]);
    }
    std::printf("\n");
  }
  long least = 1000;  // tenths of a per cent: the game's reach's worst
  for (const Row& r : t.rows)
    if (r.d < &Devices[PageDevices] && r.sigma_mm == ChildSigmaMm[GoalSigma])
      least = std::min(least, 1000 * r.finger.aimed / r.finger.taps);
  const auto first = std::find(meets.begin(), meets.end(), true);
  if (first != meets.end())
    std::printf(
        "\nThe shortest of these that meets the aimed and the other goal on "
        "the phones and the tablet: %s. The game's %s strikes the aimed "
        "butterfly at least %.1f %% of the time on each.\n",
        Mm(OtherReaches[static_cast<std::size_t>(first - meets.begin())])
            .c_str(),
        Mm(layout::FingerReachTenthMm).c_str(),
        static_cast<double>(least) / 10.0);
  else
    std::printf(
        "\nNone of these meets the goals on the phones and the "
        "tablet.\n");
}

void PrintDevices() {
  std::printf(
      "\nThe devices, as Chromium emulates them and page.css sizes "
      "the canvas, and the desktop's window:\n\n");
  for (const Device& d : Devices) {
    if (d.hand == Hand::Mouse) {
      std::printf("- %s: %s; σ %.0f game px, reach none.\n", d.name, d.shown,
                  MouseSigmaPx);
      continue;
    }
    const double taken_mm =
        d.hand == Hand::Page
            ? layout::FingerReachPx(layout::TouchCssPerInch) / d.px_per_mm
            : layout::FingerReachPx(d.told_dpi) / d.px_per_mm;
    std::printf(
        "- %s: %s; %.2f %s px a mm, so a game pixel is %.3f mm, and the "
        "finger's %s are %.2f mm of its glass.\n",
        d.name, d.shown, d.px_per_mm, d.hand == Hand::Page ? "CSS" : "window",
        d.px_per_game / d.px_per_mm, Mm(layout::FingerReachTenthMm).c_str(),
        taken_mm);
  }
}

void PrintSources() {
  std::fputs(R"(
The spread of a tap (σ per axis), from published studies of touch:

- An adult's tap with the index finger on a phone strays about 1.5 mm from
  the point aimed at, the finger's absolute imprecision σa of the FFitts
  model (X. Bi, Y. Li, S. Zhai, "FFitts law: modeling finger touch with
  Fitts' law", CHI 2013).
- Children of 7 to 10 years miss targets on a phone clearly more often than
  teenagers and adults, most misses landing just outside the target, and
  the authors advise accepting touches close to a target (L. Anthony,
  Q. Brown, B. Tate, J. Nias, R. Brewer, G. Irwin, "Designing smarter
  touch-based interfaces for educational contexts", Personal and
  Ubiquitous Computing 18(6), 2014, accepted 2013).
- Children of 3 to 6 years (89 of them, and 30 adults) tapping on phones
  and tablets grow more accurate with age but stay below adults, their
  accuracy following their fine motor skills (R.-D. Vatavu, G. Cramariuc,
  D. M. Schipor, "Touch interaction for children aged 3 to 6 years:
  experimental findings and relationship to motor skills", International
  Journal of Human-Computer Studies 74, 2015).

Neither children's study gives a spread per axis in this form; the game
takes σ = 2.5 mm, about 1.7 times the adult's, for a child of its players'
ages and judges its goal there, and shows 1.5 mm (an adult or a practised
child) and 3.5 mm (the youngest) to bound it. The mouse strays 1 game
pixel. The offsets are centred: a finger's habit of landing below the
aimed point, which a phone's own touch correction partly takes out, is not
modelled.

The size of a target for a finger, from guidelines and studies:

- A touch area should be at least 10 mm (3/8 inch) square for the general
  population, and as large for children who use a device on their own:
  their smaller fingers make up for their lesser precision (S. Hoober,
  "General Touch Interaction Guidelines", 4ourth.com, and his columns
  "Design for Fingers, Touch and People", UXmatters, 2017).
- On a kiosk's touch screen, buttons of 10 to 30 mm: the 10 mm ones drew
  the most inaccurate touches, and at least 20 mm is advised (Duff, Irwin,
  Skye, Sesto, Wiegmann, Human Factors and Ergonomics Society annual
  meeting, 2010; adults).
- Children of 4 and 5 years pointing with a mouse are less accurate than
  adults, and the target's size weighs on their accuracy (J. P. Hourcade,
  B. B. Bederson, A. Druin, F. Guimbretière, "Accuracy, target reentry and
  Fitts' law performance of preschool children using mice", ACM
  Transactions on Computer-Human Interaction 11(4), 2004).

By the mouse's rule a resting butterfly is struck within a disc of twice
the net's 16 game pixels across; a finger's reach makes it a disc of
twice its millimetres, unless another butterfly rests nearly as near:
)",
             stdout);
}

// The discs a tap strikes a lone butterfly within, in mm of each glass.
void PrintDiscs() {
  std::printf("\n");
  for (const Device& d : Devices) {
    if (d.hand == Hand::Mouse) continue;
    const double mm_per_game = d.px_per_game / d.px_per_mm;
    std::printf(
        "- %s: %.1f mm across by the mouse's rule, %.1f mm by a finger.\n",
        d.name, 2 * layout::NetReach * mm_per_game,
        2 * Taken(FingerOn(d)) * mm_per_game);
  }
}

}  // namespace

int main() {
  Taps taps;
  for (int g = 0; g < Games; ++g) {
    ScriptedWatch watch;
    watch.start_ms = 5000 + 7919u * static_cast<std::uint32_t>(g);
    watch.before_frame = [&] { taps.Frame(); };
    const PlayedGame pg = RecordScriptedGame(
        FramesPerGame, plat::ev::KeyDown(plat::KeyEscape, plat::KeyEscape), {},
        {}, watch);
    if (pg.rc != 0) {
      std::fprintf(stderr, "bench_touch: game %d failed\n", g);
      return 1;
    }
  }
  PrintHead(taps);
  PrintRows(taps);
  PrintGoals(taps);
  PrintOthers(taps);
  PrintDevices();
  PrintSources();
  PrintDiscs();
  return 0;
}
