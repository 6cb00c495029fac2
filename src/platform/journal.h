// The journal of one game. Recording, it notes everything the machine tells
// the game, in order; replaying, it tells the game the same things again
// instead of the machine. A platform passes each clock reading, each
// take-in of window input, each wait and each message box through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/recording.h"

namespace plat {

class Journal {
 public:
  // A journal that records.
  Journal() = default;
  // A journal that replays `rec`.
  explicit Journal(Recording rec);

  bool Replaying() const { return replaying_; }

  // Each takes what the machine says now and returns what the game is to
  // see: the same while recording, the recorded value while replaying.
  std::uint32_t Seed(std::uint32_t live);
  std::uint32_t Clock(std::uint32_t live);
  // Replaying, `events` becomes what the recorded take-in brought.
  void TakeIn(std::vector<InputEvent>& events);
  // Replaying: how long the recorded wait lasted. Recording: notes `live_ms`.
  std::uint32_t Wait(std::uint32_t live_ms);

  struct BoxAnswer {
    bool ok = true;
    std::uint32_t open_ms = 0;
  };
  // Replaying: the recorded answer and how long the box stayed open.
  std::optional<BoxAnswer> NextBox();
  // Recording: the answer the player gave.
  void Box(bool ok, std::uint32_t open_ms);

  // Replaying: the game asked for something other than the recording holds
  // next (or more than it holds). From then on nothing more is replayed.
  bool OutOfStep() const { return out_of_step_; }
  // Replaying: the player ended the replay early; nothing more is told.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

  // Replaying: the recorded exit code once everything before it was told.
  std::optional<int> RecordedEnd() const;
  // Replaying: the game, ending with `rc`, went another way than the
  // recorded one (it lost step, or its ending differs).
  bool WentAstray(int rc) const { return OutOfStep() || RecordedEnd() != rc; }

  // Recording: the whole file for a game that ended with `exit_code`.
  std::vector<std::uint8_t> Finish(int exit_code) {
    return writer_.Finish(exit_code);
  }

 private:
  // The next recorded entry if it is of `kind`; else out of step.
  const RecEntry* Next(RecEntry::Kind kind);

  bool replaying_ = false;
  RecordingWriter writer_;
  Recording rec_;
  std::size_t at_ = 0;      // the entry being told
  std::uint32_t used_ = 0;  // how much of a run has been told
  bool out_of_step_ = false;
  bool stopped_ = false;
  std::uint32_t last_clock_ = 0;  // the last reading told
};

}  // namespace plat
