#include "platform/platform_base.h"

namespace plat {

// Every clock reading of the game passes here.
std::uint32_t PlatformBase::Millisecs() {
  const std::uint32_t live = Clock();
  return journal_ ? journal_->Clock(live) : live;
}

void PlatformBase::SeedRnd(std::uint32_t seed) {
  Reseed(journal_ ? journal_->Seed(seed) : seed);
}

void PlatformBase::WaitInput(int ms) {
  if (Replaying()) {
    Idle(journal_->Wait(0));
  } else {
    const std::uint32_t from = Clock();
    Await(ms);
    if (journal_) journal_->Wait(Clock() - from);
  }
  TakeIn();
}

void PlatformBase::Idle(std::uint32_t ms) {
  const std::uint32_t from = Clock();
  std::vector<InputEvent> live;
  for (;;) {
    const std::uint32_t spent = Clock() - from;
    if (spent >= ms || !journal_ || journal_->Stopped()) return;
    Await(static_cast<int>(ms - spent));
    live.clear();
    Collect(live);
    Watch(live);
  }
}

void PlatformBase::Watch(const std::vector<InputEvent>& live) {
  for (const InputEvent& ev : live) {
    if (ev.kind == InputKind::End) end_live_ = true;
    if (ev.kind == InputKind::Close || ev.kind == InputKind::End ||
        (ev.kind == InputKind::KeyDown && ev.a == KeyEscape))
      journal_->Stop();
  }
}

void PlatformBase::Replay(std::vector<InputEvent>& events) {
  Watch(events);
  events.clear();
  if (!journal_->Stopped()) journal_->TakeIn(events);
  // A replay ended early, or one that can no longer follow its recording,
  // ends the game as a player would: a close request and Escape held.
  if (journal_->Stopped() || journal_->OutOfStep())
    events = {ev::CloseRequest(), ev::KeyDown(KeyEscape)};
  // The system's end request ends a replay as it ends a game.
  if (end_live_) events.push_back(ev::EndRequest());
}

void PlatformBase::TakeIn() {
  batch_.clear();
  Collect(batch_);
  Enter(batch_);
}

void PlatformBase::Enter(std::vector<InputEvent>& events) {
  if (Replaying()) {
    // What the recorded game took in, its jumps already marked.
    Replay(events);
  } else {
    MarkJumps(events);
    if (journal_) journal_->TakeIn(events);
  }
  // This is where a game's input enters: every event the game's state ever
  // sees passes here, one batch a take-in, in the order it came.
  const PackedLanguage language = input_.language;
  for (const InputEvent& ev : events) ApplyEvent(input_, ev);
  if (input_.language != language) LanguageChanged();
}

void PlatformBase::MarkJumps(std::vector<InputEvent>& events) {
  for (InputEvent& ev : events) {
    if (next_move_jumps_ && ev.kind == InputKind::Move)
      ev.kind = InputKind::Jump;
    if (ev.kind == InputKind::Move || ev.kind == InputKind::Jump)
      next_move_jumps_ = false;
  }
}

void PlatformBase::FlushMouse() {
  TakeIn();
  input_.FlushMouse();
}

void PlatformBase::MovePointer(int x, int y) {
  TakeIn();
  // Outside the picture too: a drag may have left the window, and the
  // pointer goes back there, so the next frame measures no motion.
  input_.mouse_x = x;
  input_.mouse_y = y;
  input_.landed = false;
  next_move_jumps_ = false;
  // A replay leaves the player's pointer alone.
  if (!Replaying()) PutPointer(x, y);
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
  bool ok = false;
  if (Replaying()) {
    // The recorded box, shown as long as it was; none once the replay
    // ended, and then Cancel.
    if (const auto box = journal_->NextBox()) {
      ShowRecordedBox(text, with_cancel, box->open_ms);
      ok = box->ok;
    }
  } else {
    const std::uint32_t opened = Clock();
    ok = RunBox(text, with_cancel, batch);
    if (journal_) journal_->Box(ok, Clock() - opened);
  }
  Collect(batch);
  Enter(batch);
  return ok;
}

}  // namespace plat
