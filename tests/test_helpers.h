// Small builders the tests share: hand-made SDL events, points on the glass
// pane, questions about the targets, and a butterfly put to rest in a slot.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "bfly/TBfly.h"
#include "game/game.h"
#include "game/globals.h"
#include "layout.h"

namespace th {

// A sound's file name without its folder, as a play of it is logged.
inline std::string FileName(assets::Snd role) {
  const std::string path = assets::Path(role);
  return path.substr(path.rfind('/') + 1);
}

// ---- SDL events ---------------------------------------------------------

inline SDL_Event Ev(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

inline SDL_Event Motion(int x, int y) {
  SDL_Event e = Ev(SDL_MOUSEMOTION);
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// A mouse button pressed or let go with the pointer at window pixel (x, y).
inline SDL_Event Button(Uint32 type, Uint8 button, int x = 0, int y = 0) {
  SDL_Event e = Ev(type);
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e = Ev(type);
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

inline SDL_Event Text(const char* utf8) {
  SDL_Event e = Ev(SDL_TEXTINPUT);
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

inline SDL_Event Text(char c) {
  const char s[2] = {c, '\0'};
  return Text(s);
}

inline SDL_Event Window(Uint8 what) {
  SDL_Event e = Ev(SDL_WINDOWEVENT);
  e.window.event = what;
  return e;
}

// ---- the game -----------------------------------------------------------

// A point well inside the glass pane.
inline constexpr int GlassMidX = (layout::GlassX0 + layout::GlassX1) / 2;
inline constexpr int GlassMidY = (layout::GlassY0 + layout::GlassY1) / 2;

// A species that is not a target of this game.
inline int NonTarget() {
  for (int s = 0; s < SpeciesCnt; ++s)
    if (std::find(TarList.begin(), TarList.end(), s) == TarList.end()) return s;
  return -1;
}

// Is species `nr` a target not yet collected?
inline bool Missing(int nr) {
  for (int j = 0; j < layout::TargetCnt; ++j)
    if (TarList[j] == nr) return Coll[j] == -1;
  return false;
}

// A butterfly in slot `slot` with both controllers started now and a turn
// of 5 s; every other field is 0. Needs the platform for the clock.
inline TBfly& PutBfly(int slot) {
  auto b = std::make_unique<TBfly>();
  b->XY_TiCtr = std::make_unique<TTiCtr>();
  b->R_TiCtr = std::make_unique<TTiCtr>();
  b->XY_TiCtr->Start();
  b->R_TiCtr->Start();
  b->flt_Ti = ClockStamp();
  b->wait_Ti = ClockStamp();
  b->rot_per = 5000;
  Bflys[slot] = std::move(b);
  return *Bflys[slot];
}

// A butterfly of species `nr` that came to rest at (x, y) just now and
// rests for `wait_per` ms.
inline TBfly& PutResting(int slot, int nr, int x, int y,
                         std::int32_t act = TBfly::ActRestOpen,
                         std::int32_t wait_per = 7000) {
  TBfly& b = PutBfly(slot);
  b.Nr = nr;
  b.act = act;
  b.x = b.x_Tar = x;
  b.y = b.y_Tar = y;
  b.mvd_x = static_cast<float>(x);
  b.mvd_y = static_cast<float>(y);
  b.wait_per = wait_per;
  return b;
}

}  // namespace th
