/*
 * Stands between machine and game. Recording, a call notes the live value and passes it on;
 * replaying, Next walks the recorded entries and their values are told instead. The game must ask
 * for the same kinds in the recorded order: the first mismatch sets out_of_step_ for good.
 */
#include "platform/journal.h"

#include <utility>

namespace plat {

Journal::Journal(Recording rec) : replaying_(true), rec_(std::move(rec)) {}

const RecEntry* Journal::Next(RecEntry::Kind kind) {
  if (stopped_) return nullptr;
  if (out_of_step_ || at_ >= rec_.entries.size() ||
      rec_.entries[at_].kind != kind) {
    out_of_step_ = true;
    return nullptr;
  }
  const RecEntry* e = &rec_.entries[at_];
  // A run is told once for each reading or take-in it stands for.
  const bool run = kind == RecEntry::Clock || kind == RecEntry::Idle;
  // With count 3 the entry serves three calls, used_ going 1, 2 and back to 0 as at_ moves on.
  if (!run || ++used_ >= e->count) {
    ++at_;
    used_ = 0;
  }
  return e;
}

std::uint32_t Journal::Seed(std::uint32_t live) {
  if (!replaying_) {
    writer_.Seed(live);
    return live;
  }
  const RecEntry* e = Next(RecEntry::Seed);
  return e ? e->value : live;
}

std::uint32_t Journal::Clock(std::uint32_t live) {
  if (!replaying_) {
    writer_.Clock(live);
    return live;
  }
  // Once the replay has stopped, time stands still for the game's last
  // moments rather than jump to the machine's clock.
  if (const RecEntry* e = stopped_ ? nullptr : Next(RecEntry::Clock))
    last_clock_ = e->value;
  return last_clock_;
}

void Journal::TakeIn(std::vector<InputEvent>& events) {
  if (!replaying_) {
    writer_.TakeIn(events);
    return;
  }
  events.clear();
  // Idle is looked for before calling Next, because asking Next for the wrong kind would lose
  // step.
  if (at_ < rec_.entries.size() && rec_.entries[at_].kind == RecEntry::Idle) {
    Next(RecEntry::Idle);
  } else if (const RecEntry* e = Next(RecEntry::Events)) {
    events = e->events;
  }
}

std::uint32_t Journal::Wait(std::uint32_t live_ms) {
  if (!replaying_) {
    writer_.Wait(live_ms);
    return live_ms;
  }
  const RecEntry* e = Next(RecEntry::Wait);
  return e ? e->value : 0;
}

std::optional<Journal::BoxAnswer> Journal::NextBox() {
  if (!replaying_) return std::nullopt;
  const RecEntry* e = Next(RecEntry::Box);
  if (!e) return std::nullopt;
  // In a box entry count holds the open time, not a run length; Next moves past it after one call.
  return BoxAnswer{e->value == 1, e->count};
}

void Journal::Box(bool ok, std::uint32_t open_ms) {
  if (!replaying_) writer_.Box(ok, open_ms);
}

std::optional<int> Journal::RecordedEnd() const {
  // Peeks without moving at_, so asking again gives the same answer.
  if (!replaying_ || out_of_step_ || at_ >= rec_.entries.size() ||
      rec_.entries[at_].kind != RecEntry::End)
    return std::nullopt;
  return static_cast<int>(rec_.entries[at_].value);
}

}  // namespace plat
