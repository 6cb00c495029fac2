// One frame of play: read the mouse, handle a click, draw the scene from
// back to front, send or startle the swarm, present, then the help screen,
// the music and the exit test.
#include <cmath>

#include "game/game.h"
#include "game/globals.h"

using plat::P;

namespace {

// A motion in one frame whose squared length is above this, a distance of
// more than 32 pixels, is a fast mouse that shakes the scene and startles
// the swarm.
constexpr int FastMotion = 1024;

}  // namespace

int NewSwarmSize() {
  return 2 * P().Rand(1, SlotCnt / 2);
}

bool Frame() {
  const int x = P().MouseX();
  const int y = P().MouseY();
  // A pointer set down somewhere (a finger) has no path from where it was:
  // only its motion after landing counts.
  Point from = OldMouse;
  P().PointerJumped(from[0], from[1]);
  const int motion =
      static_cast<int>(std::pow(from[0] - x, 2.0) + std::pow(from[1] - y, 2.0));
  OldMouse = {x, y};

  // Several presses within one frame are one click.
  if (P().MouseHit1() > 0) {
    const plat::FingerAim finger = P().PressReach();
    const auto [ax, ay] = AimOfPress(x, y, finger.reach, finger.tie);
    HandleClick(ax, ay);
  }

  // The shake chosen last frame; the screen is never cleared in play.
  P().DrawImage(BckgImg, static_cast<float>(Shake[0]),
                static_cast<float>(Shake[1]));
  const int cnt = BflyCnt;
  for (BflyIdx = 0; BflyIdx < cnt; ++BflyIdx) {
    // show() may empty its own slot; nothing here touches it afterwards.
    if (Bflys[BflyIdx]) Bflys[BflyIdx]->show();
  }
  P().SetRotation(0);
  DrawPanel();

  if (motion <= FastMotion) {
    Shake = {0, 0};
    if (GoneCnt >= BflyCnt) {
      GoneCnt = 0;
      BflyCnt = NewSwarmSize();
      for (int i = 0; i < BflyCnt; ++i) Bflys[i] = TBfly::build();
    }
  } else {
    const int sx = P().Rand(-layout::ShakeMax, layout::ShakeMax);
    const int sy = P().Rand(-layout::ShakeMax, layout::ShakeMax);
    // A player who asked for calm sees the swarm flee but no shake; the
    // offsets are drawn all the same, so every later chance stays as it was.
    Shake = P().ReducedMotion() ? Point{0, 0} : Point{sx, sy};
    for (int i = 0; i < BflyCnt; ++i) {
      if (Bflys[i] && Scared == 0) Bflys[i]->act = TBfly::ActStartled;
    }
  }

  P().DrawImage(NetImg, static_cast<float>(x), static_cast<float>(y));
  P().Flip();

  if (CollDone == 1) {
    // Declining a new game ends the program at once.
    if (!Congratulate()) return false;
    RestartGame();
  } else if (P().GetKey() != 0) {
    ShowHelp();
  }

  if (MusicChn != 0 && !P().ChannelPlaying(MusicChn))
    MusicChn = P().PlaySound(Music);

  if (P().KeyDown(plat::KeyEscape)) return false;
  if (P().AppTerminate()) return false;
  return true;
}
