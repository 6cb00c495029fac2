// What every platform shares between the game and its machine: the game's
// input, its clock readings and its boxes' answers pass through here, and
// it keeps the drawing state, the boxes' look and the chance.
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

#include "platform/chance.h"
#include "platform/draw_state.h"
#include "platform/input_event.h"
#include "platform/input_state.h"
#include "platform/journal.h"
#include "platform/platform.h"

namespace plat {

class PlatformBase : public Platform {
 public:
  // From now on the game is recorded into `journal`, or played back from it
  // when it replays; null for neither. It must outlive the game.
  void UseJournal(Journal* journal) { journal_ = journal; }

  std::uint32_t Millisecs() final;
  void SeedRnd(std::uint32_t seed) final;
  // The real platforms' chance, the same on the desktop and in a page.
  int Rand(int lo, int hi) override { return chance_.Rand(lo, hi); }
  float RndF() override { return chance_.RndF(); }

  // The drawing state, read by the platform's drawing from draw_. Pictures
  // and text are always drawn alpha-blended (opaque pictures may be
  // copied, which looks the same); the game asks for nothing else.
  void ClsColor(int r, int g, int b) override {
    draw_.cls = DrawState::Colour(r, g, b);
  }
  void SetAlphaBlend() override {}
  void SetColor(int r, int g, int b) override {
    draw_.color = DrawState::Colour(r, g, b);
  }
  void SetRotation(float deg) override { draw_.rot = deg; }
  void SetScale(float sx, float sy) override {
    draw_.sx = sx;
    draw_.sy = sy;
  }

  int MouseX() final { return input_.mouse_x; }
  int MouseY() final { return input_.mouse_y; }
  int MouseHit1() final { return input_.TakeHits(); }
  FingerAim PressReach() final {
    return {input_.press_reach, input_.press_tie};
  }
  int GetKey() final { return input_.TakeKey(); }
  bool KeyDown(int key) final { return input_.held.count(key) > 0; }
  bool AppTerminate() final { return input_.TakeClose(); }
  bool PointerJumped(int& x, int& y) final { return input_.TakeLanding(x, y); }
  void FlushMouse() override;
  bool ReducedMotion() final { return input_.calm; }
  std::string Language() final { return LanguageName(input_.language); }
  // Puts the pointer at canvas pixel (x, y), also outside the picture, so
  // the next frame measures no motion.
  void MovePointer(int x, int y) final;

  // Sleeps until window input arrives or `ms` pass, then takes it in.
  void WaitInput(int ms) final;

  void SetBoxLook(const BoxLook& look) final { look_ = look; }
  void Notify(const std::string& text) final;
  bool Confirm(const std::string& text) final;

 protected:
  // The platform's random source takes a seed.
  virtual void Reseed(std::uint32_t seed) { chance_.Seed(seed); }
  // Sleeps until native input arrives or `ms` pass, keeping the window
  // drawn; takes nothing in.
  virtual void Await(int ms) = 0;
  // Replaying: shows the box as the recorded game did for `ms` and closes
  // it. The platform shows it if it can, then calls Idle(ms).
  virtual void ShowRecordedBox(const std::string& text, bool with_cancel,
                               std::uint32_t ms) {
    (void)text, (void)with_cancel;
    Idle(ms);
  }
  // Replaying: lets `ms` pass as the recorded game did; the player's input
  // meanwhile only ends the replay.
  void Idle(std::uint32_t ms);
  bool Replaying() const { return journal_ && journal_->Replaying(); }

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
  // The game's language changed (the player's choice, or a replay's),
  // before the game shows any text in it: a platform that fetches a
  // language's texts when it is chosen fetches them here.
  virtual void LanguageChanged() {}
  // A page cannot move the system pointer: where the game put it, the next
  // move of the real one is a jump, not a path.
  void PointerStaysPut() { next_move_jumps_ = true; }

  InputState input_;
  DrawState draw_;
  BoxLook look_;

 private:
  void Enter(std::vector<InputEvent>& events);
  // A move after the pointer was put where the system's cannot follow is a
  // jump.
  void MarkJumps(std::vector<InputEvent>& events);
  // Replaying: the recorded take-in instead of the live one in `events`.
  void Replay(std::vector<InputEvent>& events);
  // Replaying: closing the window or Escape in `live` ends the replay.
  void Watch(const std::vector<InputEvent>& live);
  bool Ask(const std::string& text, bool with_cancel);

  Journal* journal_ = nullptr;
  Chance chance_;

  std::vector<InputEvent> batch_;
  bool next_move_jumps_ = false;
  bool end_live_ = false;  // replaying: the system asked the program to end
};

}  // namespace plat
