#include "platform/platform_base.h"

#include <algorithm>

namespace plat {

// Every clock reading of the game passes here.
std::uint32_t PlatformBase::Millisecs() {
  return Clock();
}

void PlatformBase::TakeIn() {
  batch_.clear();
  Collect(batch_);
  Enter(batch_);
}

void PlatformBase::Enter(std::vector<InputEvent>& events) {
  for (InputEvent& ev : events) {
    if (next_move_jumps_ && ev.kind == InputKind::Move)
      ev.kind = InputKind::Jump;
    if (ev.kind == InputKind::Move || ev.kind == InputKind::Jump)
      next_move_jumps_ = false;
  }
  // This is where a game's input enters: every event the game's state ever
  // sees passes here, one batch a take-in, in the order it came.
  for (const InputEvent& ev : events) ApplyEvent(input_, ev);
}

void PlatformBase::FlushMouse() {
  TakeIn();
  input_.FlushMouse();
}

void PlatformBase::MovePointer(int x, int y) {
  TakeIn();
  const int px = std::clamp(x, 0, CanvasW - 1);
  const int py = std::clamp(y, 0, CanvasH - 1);
  input_.mouse_x = px;
  input_.mouse_y = py;
  input_.landed = px != x || py != y;
  input_.land_x = px;
  input_.land_y = py;
  next_move_jumps_ = false;
  PutPointer(px, py);
}

void PlatformBase::Notify(const std::string& text) {
  Ask(text, false);
}

bool PlatformBase::Confirm(const std::string& text) {
  return Ask(text, true);
}

bool PlatformBase::Ask(const std::string& text, bool with_cancel) {
  // Every box's answer passes here; the game learns what reached it while
  // the box was open, and what came after, when the box closes.
  std::vector<InputEvent> batch;
  const bool ok = RunBox(text, with_cancel, batch);
  Collect(batch);
  Enter(batch);
  return ok;
}

}  // namespace plat
