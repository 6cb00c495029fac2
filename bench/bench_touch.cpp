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
#include "scripted_game.h"

namespace {

// How the game is shown on a device, and how far a tap strays there.
struct Device {
  const char* name;
  const char* shown;    // how the canvas comes to its size
  double css_per_mm;    // CSS pixels a millimetre of glass
  double css_per_game;  // CSS pixels a game pixel is shown as
  bool finger;          // a finger's press carries a reach; a mouse's none
};

// Phones and tablets as Chromium emulates them, the canvas sized as
// page.css sizes it. An iPhone 13 has 460 pixels an inch at 3 pixels a CSS
// pixel; an iPad mini 326 at 2.
constexpr double Iphone13CssPerMm = 460.0 / 3.0 / 25.4;
constexpr double IpadMiniCssPerMm = 326.0 / 2.0 / 25.4;
const std::array<Device, 4> Devices{{
    {"phone held sideways", "844 x 390 CSS px, canvas 561 px wide (0.65)",
     Iphone13CssPerMm, 390.0 / layout::CanvasH, true},
    {"phone upright", "390 x 844 CSS px, canvas at the viewport's width",
     Iphone13CssPerMm, 390.0 / layout::CanvasW, true},
    {"tablet sideways", "1024 x 768 CSS px, canvas 968 px wide",
     IpadMiniCssPerMm, 968.0 / layout::CanvasW, true},
    {"mouse", "the desktop's window, 1:1", 0, 1.0, false},
}};

// The spread of a child's tap, per axis, in millimetres: the middle value
// is the one the goal is judged at, the others bound it.
constexpr std::array<double, 3> ChildSigmaMm{1.5, 2.5, 3.5};
constexpr double MouseSigmaPx = 1.0;

// The page's reach of a finger: `css` CSS pixels in game pixels at the
// size shown, rounded up, as input.js gives it.
int PageReach(const Device& d, int css = layout::FingerReach) {
  if (!d.finger) return 0;
  const double shown = d.css_per_game * layout::CanvasW;
  return static_cast<int>(std::ceil(css * layout::CanvasW / shown));
}

// Longer reaches tried on the phone held sideways, in CSS pixels: what a
// child's spread would ask of the page.
constexpr std::array<int, 6> LongerReaches{26, 30, 34, 38, 42, 48};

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

// One tap aimed at `aim` landing at (x, y), judged with `reach`: what the
// stroke strikes, as HandleClick decides it (the pane first, then every
// resting butterfly near the judged point).
void Judge(Tally& t, const std::vector<Rest>& rest, std::size_t aim, int x,
           int y, int reach) {
  ++t.taps;
  const auto [jx, jy] = AimOfPress(x, y, reach);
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

int main() {
  // One row a device and spread: today's rule, then the finger's reach.
  struct Row {
    const Device* d;
    double sigma_mm;  // 0: the mouse, in pixels
    double sigma_px;
    int reach;
    Tally today, finger;
    std::array<Tally, LongerReaches.size()> longer;  // held sideways only
  };
  std::vector<Row> rows;
  for (const Device& d : Devices) {
    if (!d.finger) {
      rows.push_back({&d, 0, MouseSigmaPx, 0, {}, {}, {}});
      continue;
    }
    for (double s : ChildSigmaMm)
      rows.push_back(
          {&d, s, s * d.css_per_mm / d.css_per_game, PageReach(d), {}, {}, {}});
  }

  // Taps exactly BesideCss CSS px from a resting butterfly's centre, in
  // eight directions, on the phone held sideways: a tap just off it.
  constexpr double BesideCss = 16;
  const double beside = BesideCss / Devices[0].css_per_game;
  Tally beside_today, beside_finger;

  Scatter scatter(TapSeed);
  long frames = 0, targets = 0, on_pane = 0;
  for (int g = 0; g < Games; ++g) {
    ScriptedWatch watch;
    watch.start_ms = 5000 + 7919u * static_cast<std::uint32_t>(g);
    watch.before_frame = [&] {
      const std::vector<Rest> rest = RestingNow();
      if (rest.empty()) return;
      ++frames;
      for (std::size_t a = 0; a < rest.size(); ++a) {
        // A butterfly behind the pane is no catch: a child learns to
        // leave it alone.
        if (layout::OnGlass(rest[a].x, rest[a].y)) {
          ++on_pane;
          continue;
        }
        ++targets;
        for (int k = 0; k < 8; ++k) {
          const double t = k * std::numbers::pi / 4;
          const int x = static_cast<int>(
              std::floor(rest[a].x + 0.5 + beside * std::cos(t)));
          const int y = static_cast<int>(
              std::floor(rest[a].y + 0.5 + beside * std::sin(t)));
          Judge(beside_today, rest, a, x, y, 0);
          Judge(beside_finger, rest, a, x, y, PageReach(Devices[0]));
        }
        for (Row& r : rows) {
          for (int k = 0; k < TapsPerTarget; ++k) {
            const auto [dx, dy] = scatter.Next(r.sigma_px);
            // The page floors a point to its game pixel.
            const int x = static_cast<int>(std::floor(rest[a].x + 0.5 + dx));
            const int y = static_cast<int>(std::floor(rest[a].y + 0.5 + dy));
            Judge(r.today, rest, a, x, y, 0);
            Judge(r.finger, rest, a, x, y, r.reach);
            if (r.d != &Devices[0]) continue;
            for (std::size_t i = 0; i < LongerReaches.size(); ++i)
              Judge(r.longer[i], rest, a, x, y,
                    PageReach(*r.d, LongerReaches[i]));
          }
        }
      }
    };
    const PlayedGame pg = RecordScriptedGame(
        FramesPerGame, plat::ev::KeyDown(plat::KeyEscape, plat::KeyEscape), {},
        0, watch);
    if (pg.rc != 0) {
      std::fprintf(stderr, "bench_touch: game %d failed\n", g);
      return 1;
    }
  }

  std::printf(R"(# Reach of a finger

Made by `bash bench/touch.sh` (bench/bench_touch.cpp). How often a child's
tap strikes the butterfly it aims at, by the game's own code: %d scripted
games of %d frames on the fake platform (each started at another clock, so
with another seed); before each of the %ld frames with a resting
butterfly, every resting butterfly off the glass pane (%ld targets; %ld more
rested on the pane and were only in the way) is aimed at %d times on each
device. A tap lands at the rest point plus a normal offset of σ per axis
(tap seed %llu, the same taps for both rules), is judged by `AimOfPress`
with the device's reach and then by the click's rules: the pane first, then
every resting butterfly less than %d game pixels from the judged point.

- *today*: a finger's press judged as a mouse's (reach 0).
- *finger*: the game as it is, a finger's press carrying %d CSS px.
- *aimed*: the aimed butterfly struck; *another*: another struck (with the
  aimed one or not), a penalty or a catch the child did not mean; *glass*:
  the pane struck.

| device | σ | reach, game px | aimed today | aimed finger | another today | another finger | glass today | glass finger |
| --- | --- | --- | --- | --- | --- | --- | --- | --- |
)",
              Games, FramesPerGame, frames, targets, on_pane, TapsPerTarget,
              static_cast<unsigned long long>(TapSeed), layout::NetReach,
              layout::FingerReach);
  for (const Row& r : rows) {
    char sigma[48];
    if (r.sigma_mm > 0)
      std::snprintf(sigma, sizeof sigma, "%.1f mm = %.1f px", r.sigma_mm,
                    r.sigma_px);
    else
      std::snprintf(sigma, sizeof sigma, "%.0f px", r.sigma_px);
    std::printf("| %s | %s | %d | %s | %s | %s | %s | %s | %s |\n", r.d->name,
                sigma, r.reach > 0 ? std::max(r.reach, layout::NetReach) : 0,
                Share(r.today.aimed, r.today.taps).c_str(),
                Share(r.finger.aimed, r.finger.taps).c_str(),
                Share(r.today.other, r.today.taps).c_str(),
                Share(r.finger.other, r.finger.taps).c_str(),
                Share(r.today.glass, r.today.taps).c_str(),
                Share(r.finger.glass, r.finger.taps).c_str());
  }
  // The goal: held sideways, at a child's middle spread, nine taps in ten
  // strike what they aim at, and the pane is struck no more than today.
  const Row& goal = rows[1];
  const bool aimed_met = 10 * goal.finger.aimed >= 9 * goal.finger.taps;
  bool glass_met = true;
  for (const Row& r : rows)
    glass_met = glass_met && r.finger.glass <= r.today.glass;
  std::printf(
      "\nGoal: held sideways at σ %.1f mm, at least 90 %% of taps on "
      "the aimed butterfly: %s (%s); on no device more taps on the "
      "glass than today: %s.\n",
      goal.sigma_mm, aimed_met ? "met" : "not met",
      Share(goal.finger.aimed, goal.finger.taps).c_str(),
      glass_met ? "met" : "not met");
  std::printf(
      "Taps %.0f CSS px (%.1f mm) beside a resting butterfly's centre, in "
      "eight directions, phone held sideways: the aimed butterfly struck by "
      "%s today, %s with a finger's reach.\n",
      BesideCss, BesideCss / Devices[0].css_per_mm,
      Share(beside_today.aimed, beside_today.taps).c_str(),
      Share(beside_finger.aimed, beside_finger.taps).c_str());
  if (!aimed_met) {
    std::size_t k = 0;
    while (k < LongerReaches.size() &&
           10 * goal.longer[k].aimed < 9 * goal.longer[k].taps)
      ++k;
    if (k < LongerReaches.size())
      std::printf(
          "Of the longer reaches below, the shortest that meets it: %d CSS "
          "px (%s on the aimed butterfly, %s on another).\n",
          LongerReaches[k],
          Share(goal.longer[k].aimed, goal.longer[k].taps).c_str(),
          Share(goal.longer[k].other, goal.longer[k].taps).c_str());
  }
  std::printf(
      "\nLonger reaches on the phone held sideways (aimed / "
      "another / glass):\n\n| σ |");
  for (int c : LongerReaches)
    std::printf(" %d CSS px = %d game px |", c, PageReach(Devices[0], c));
  std::printf("\n| --- |");
  for (std::size_t k = 0; k < LongerReaches.size(); ++k) std::printf(" --- |");
  std::printf("\n");
  for (const Row& r : rows) {
    if (r.d != &Devices[0]) continue;
    std::printf("| %.1f mm |", r.sigma_mm);
    for (const Tally& t : r.longer)
      std::printf(" %s / %s / %s |", Share(t.aimed, t.taps).c_str(),
                  Share(t.other, t.taps).c_str(),
                  Share(t.glass, t.taps).c_str());
    std::printf("\n");
  }
  std::printf(
      "\nThe devices, as Chromium emulates them and page.css sizes "
      "the canvas:\n\n");
  for (const Device& d : Devices) {
    if (d.finger)
      std::printf("- %s: %s; %.2f CSS px a mm, so a game pixel is %.3f mm.\n",
                  d.name, d.shown, d.css_per_mm, d.css_per_game / d.css_per_mm);
    else
      std::printf("- %s: %s; σ %.0f game px, reach none.\n", d.name, d.shown,
                  MouseSigmaPx);
  }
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
)",
             stdout);
  return 0;
}
