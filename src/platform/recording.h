// A recorded game: everything the machine told the game, in the order the
// game asked, so that playing it again gives the same game. It holds the
// random seed, each take-in of window input (the events it brought, most
// often none), each clock reading, each wait for input, each message box's
// answer with how long it stayed open, and the exit code.
//
// On disk: the magic "Wm2Rec\r\n", the format version (2 bytes), the
// length of the body (4 bytes), the body, and a CRC-32 over all before it
// (4 bytes); numbers little-endian. The body is a list of entries, each a
// tag byte and unsigned LEB128 numbers; signed numbers are zigzagged. Runs
// keep it small: a clock read many times at one value is one entry, and so
// are many take-ins that brought nothing. Clock readings are stored as
// their difference from the previous one, and an event's fields as their
// difference from the previous event's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_event.h"

namespace plat {

struct RecEntry {
  enum Kind : std::uint8_t { Seed = 1, Clock, Idle, Events, Box, Wait, End };
  Kind kind = End;
  // Seed: the seed. Clock: the reading. Box: 1 for OK, 0 for Cancel.
  // Wait: milliseconds waited. End: the exit code.
  std::uint32_t value = 0;
  // Clock: readings of this value in a row. Idle: take-ins that brought
  // nothing. Box: milliseconds it stayed open.
  std::uint32_t count = 1;
  std::vector<InputEvent> events;  // Events: what one take-in brought
  bool operator==(const RecEntry&) const = default;
};

struct Recording {
  std::vector<RecEntry> entries;  // the last one is End
};

// Version 2 added the system's end request to the events, version 3 the
// player's wish for calm, version 4 the player's language, version 5 a
// finger's reach, version 6 a regional language (its code's second half
// in the event's b); an older file is read as it always was (a game before
// languages is a German one, one before reaches was played by mouse).
inline constexpr std::uint16_t RecordingVersion = 6;

// Builds a recording entry by entry, joining runs as they come, so that a
// game records in little memory and at little cost per call.
class RecordingWriter {
 public:
  void Seed(std::uint32_t seed);
  void Clock(std::uint32_t reading);
  void TakeIn(const std::vector<InputEvent>& events);
  void Box(bool ok, std::uint32_t open_ms);
  void Wait(std::uint32_t ms);
  // The whole file, ending the game with `exit_code`.
  std::vector<std::uint8_t> Finish(int exit_code);

 private:
  void FlushRuns();
  void Put(std::uint64_t v);
  void PutSigned(std::int32_t v);

  std::vector<std::uint8_t> body_;
  std::uint32_t last_clock_ = 0;
  std::uint32_t clock_run_ = 0;  // readings of last_clock_ not yet written
  std::uint32_t idle_run_ = 0;   // empty take-ins not yet written
  InputEvent last_event_{InputKind::Move, 0, 0};
};

// Why a file is not a recording that can be played.
enum class RecordingError {
  None,
  Missing,       // no such file
  Folder,        // a folder, not a file
  Unreadable,    // no permission, or not a regular file
  Empty,         // no bytes at all
  TooLarge,      // far beyond any game's recording
  NotRecording,  // does not begin as a recording
  NewerVersion,  // written by a later version of the game
  Cut,           // ends before its end
  Trailing,      // bytes after its end
  Damaged,       // changed somewhere: checksum or contents wrong
};

struct RecordingResult {
  std::optional<Recording> recording;
  RecordingError error = RecordingError::None;
};

// Checks and decodes a whole recording; never reads outside `data`.
RecordingResult ParseRecording(const std::uint8_t* data, std::size_t size);
RecordingResult LoadRecording(const std::string& path);

// Writes `bytes` to `path` whole, through a temporary file beside it, so a
// failed write never leaves a half recording. False on any failure.
bool SaveRecording(const std::string& path,
                   const std::vector<std::uint8_t>& bytes);

// Whether a file can be made at `path`: tried and removed again, so a game
// is not played for a recording that could never be saved.
bool CanWriteRecording(const std::string& path);

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

}  // namespace plat
