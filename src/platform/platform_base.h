// What every platform shares between the game and its machine: the game's
// input, its clock readings and its boxes' answers pass through here.
//
// A platform only translates its native input into plain events (Collect);
// they are taken in at fixed points of the game's run (when Flip returns
// after the pacing wait, in WaitInput, when a box closes, and before the
// pointer is flushed or put back), and every query in between reads the same
// snapshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_event.h"
#include "platform/input_state.h"
#include "platform/platform.h"

namespace plat {

class PlatformBase : public Platform {
 public:
  std::uint32_t Millisecs() final;

  int MouseX() final { return input_.mouse_x; }
  int MouseY() final { return input_.mouse_y; }
  int MouseHit1() final { return input_.TakeHits(); }
  int GetKey() final { return input_.TakeKey(); }
  bool KeyDown(int key) final { return input_.held.count(key) > 0; }
  bool AppTerminate() override { return input_.TakeClose(); }
  bool PointerJumped(int& x, int& y) final { return input_.TakeLanding(x, y); }
  void FlushMouse() override;
  // Keeps the pointer on the picture; put anywhere else, it lands on the
  // picture's edge without a path, so the next frame measures no motion.
  void MovePointer(int x, int y) final;

  void Notify(const std::string& text) final;
  bool Confirm(const std::string& text) final;

 protected:
  // The platform's clock.
  virtual std::uint32_t Clock() = 0;
  // Appends the native input that arrived since the last take-in, as plain
  // events in canvas coordinates.
  virtual void Collect(std::vector<InputEvent>& out) = 0;
  // Puts the system pointer on canvas pixel (x, y), where it can.
  virtual void PutPointer(int x, int y) = 0;
  // Shows a modal box until it is answered; true for OK. Input that reached
  // the game while it was open is left in `for_game`.
  virtual bool RunBox(const std::string& text, bool with_cancel,
                      std::vector<InputEvent>& for_game) = 0;

  // Takes in what Collect has.
  void TakeIn();
  // A page cannot move the system pointer: where the game put it, the next
  // move of the real one is a jump, not a path.
  void PointerStaysPut() { next_move_jumps_ = true; }

  InputState input_;

 private:
  void Enter(std::vector<InputEvent>& events);
  bool Ask(const std::string& text, bool with_cancel);

  std::vector<InputEvent> batch_;
  bool next_move_jumps_ = false;
};

}  // namespace plat
