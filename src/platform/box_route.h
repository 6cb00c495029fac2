// Input while a message box is open, the same on every platform: presses and
// typed keys belong to the box alone; releases, pointer moves, a lost focus
// and a close request reach the game's state too, so no key stays held and
// no click is left over when the box closes.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/input_event.h"
#include "platform/msgbox.h"

namespace plat {

class BoxRoute {
 public:
  // `x`, `y`: where the pointer was when the box opened.
  BoxRoute(int x, int y) : x_(x), y_(y) {}

  // What the box sees of one event; what the game must learn is kept.
  BoxEvent Route(const InputEvent& ev);

  // The game's share, in order; taken in when the box closes.
  std::vector<InputEvent>& ForGame() { return game_; }

 private:
  int x_, y_;
  std::map<int, BoxKey> keys_;  // how each key pressed here reads
  std::vector<InputEvent> game_;
};

// What the game keeps of the input that reached its window while a box it
// cannot see into was open (the system's own): the same share as above,
// less the focus changes the box made. Under a window manager that box takes
// the window's focus and gives it back, at once or only after it has gone;
// the player never left the game, so those changes must forget nothing.
class SystemBoxShare {
 public:
  std::vector<InputEvent> During(const std::vector<InputEvent>& during);
  // Drops from `events`, from `first` on, the box's focus change that came
  // only after it had gone.
  void After(std::vector<InputEvent>& events, std::size_t first);

 private:
  bool focus_owed_ = false;  // the box took the focus and has not given it back
};

// A box host on a platform's plain events: it waits for them, routes them,
// and hands the box what it sees one at a time.
class RoutedBoxHost : public BoxHost {
 public:
  // `x`, `y`: where the pointer was when the box opened.
  RoutedBoxHost(int x, int y) : route_(x, y) {}

  BoxEvent WaitEvent() override;
  // The game's share, in order; taken in when the box closes.
  std::vector<InputEvent>& ForGame() { return route_.ForGame(); }

 protected:
  // Sleeps until native input arrives or a while passes, and appends it as
  // plain events; true when the box must be drawn again.
  virtual bool AwaitInput(std::vector<InputEvent>& plain) = 0;

 private:
  BoxRoute route_;
  std::deque<BoxEvent> queue_;
};

}  // namespace plat
