/*
 * Turns a game's inputs into bytes and back. On the writing side, calls append entries to a
 * growing body while the current run of equal clock readings or empty take-ins is held back as a
 * count, and finishing wraps that body in a head and checksum. On the reading side, the file's
 * state, size, head and checksum are judged in turn before the body is parsed. Writer and reader
 * each carry the previous clock reading and previous event, starting from the same values, so
 * entries only make sense when handled in order from the first.
 */
#include "platform/recording.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace plat {

namespace {

constexpr std::array<std::uint8_t, 8> Magic = {'W', 'm', '2',  'R',
                                               'e', 'c', '\r', '\n'};
// The magic, the 2-byte version and the 4-byte body length: 14 bytes, so the smallest possible
// file is 18 bytes with the checksum.
constexpr std::size_t HeadSize = Magic.size() + 2 + 4;
constexpr std::size_t CrcSize = 4;
// An hour of play takes a few megabytes at most.
constexpr std::uintmax_t MaxRecordingSize = 64u << 20;
// An event's tag: its kind in the low bits, then one bit for each field
// that differs from the previous event's.
constexpr std::uint8_t KindMask = 0x0f;
constexpr std::uint8_t ChangedA = 0x10, ChangedB = 0x20;
// The kind shares the tag byte with the two change bits, so a kind above 15 would be read as a
// changed field.
static_assert(InputKindLast <= KindMask);

// Runs each byte value through eight steps of the reflected CRC-32 polynomial ahead of time, so
// that Crc32 needs just one lookup per byte.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr auto CrcTable = MakeCrcTable();

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetLe(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint32_t{p[i]} << (8 * i);
  return v;
}

// Folds the sign into the lowest bit, so that small steps either way give small numbers: 0, -1, 1,
// -2 become 0, 1, 2, 3. Unzig undoes it: 3 gives 1 ^ -1, which is -2.
std::uint64_t Zig(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^
         static_cast<std::uint64_t>(v >> 63);
}
std::int64_t Unzig(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Reads the body; any step outside it, or a number out of range, fails.
class BodyReader {
 public:
  // Keeps pointers into the caller's bytes and copies nothing, so those bytes must outlive the
  // reader.
  BodyReader(const std::uint8_t* p, std::size_t n, int newest_kind)
      : last_kind(newest_kind), p_(p), end_(p + n) {}

  const int last_kind;  // the newest kind of event the file's version knows

  bool AtEnd() const { return p_ == end_; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }

  bool Byte(std::uint8_t& out) {
    if (p_ == end_) return false;
    out = *p_++;
    return true;
  }
  // An unsigned LEB128 number of at most `bits` bits.
  bool Num(std::uint64_t& out, int bits = 32) {
    out = 0;
    // Seven bits come from each byte, lowest first: 0xac 0x02 gives 44 + (2 << 7) = 300. For 32 or
    // 33 bits the loop takes at most five bytes, which can carry 35 bits, so the last byte's
    // surplus is checked below. A fifth byte that still asks for more ends in failure.
    for (int shift = 0; shift < bits; shift += 7) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      out |= std::uint64_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) return bits == 64 || out >> bits == 0;
    }
    return false;
  }
  bool Num32(std::uint32_t& out) {
    std::uint64_t v = 0;
    if (!Num(v)) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
  }
  // A field stored as its zigzagged difference from `last`.
  bool Field(int& field) {
    std::uint64_t z = 0;
    // Two 32-bit values can lie almost 2^32 apart, and the zigzagged sign adds a bit, hence 33.
    // The sum is formed in 64 bits and checked before it is stored, so a failed read leaves the
    // field as it was.
    if (!Num(z, 33)) return false;
    const std::int64_t v = std::int64_t{field} + Unzig(z);
    if (v < INT32_MIN || v > INT32_MAX) return false;
    field = static_cast<std::int32_t>(v);
    return true;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

// Differences run on across entries: `last` belongs to ParseBody and is still the newest event
// when the next Events entry begins.
bool ReadEvents(BodyReader& in, InputEvent& last,
                std::vector<InputEvent>& out) {
  std::uint32_t n = 0;
  // Each event takes a byte at least: a count beyond what is left is a lie.
  if (!in.Num32(n) || n == 0 || n > in.Left()) return false;
  // The count was checked against the bytes left, so a forged one cannot ask for memory out of
  // proportion to the file.
  out.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint8_t tag = 0;
    // The two highest bits have no meaning in a tag, so an event with either set is refused rather
    // than half understood.
    if (!in.Byte(tag) || (tag & ~(KindMask | ChangedA | ChangedB)))
      return false;
    const int kind = tag & KindMask;
    if (kind < InputKindFirst || kind > in.last_kind) return false;
    // Starts as a copy of the previous event, so a field without its change bit keeps the old
    // value, and one with it is adjusted from there.
    InputEvent e = last;
    e.kind = static_cast<InputKind>(kind);
    if ((tag & ChangedA) && !in.Field(e.a)) return false;
    if ((tag & ChangedB) && !in.Field(e.b)) return false;
    out.push_back(e);
    last = e;
  }
  return true;
}

// One entry; false when the body is not made of whole, valid entries.
bool ReadEntry(BodyReader& in, std::uint32_t& clock, InputEvent& last,
               RecEntry& e) {
  std::uint8_t tag = 0;
  if (!in.Byte(tag) || tag < RecEntry::Seed || tag > RecEntry::End)
    return false;
  e.kind = static_cast<RecEntry::Kind>(tag);
  std::uint64_t z = 0;
  switch (e.kind) {
    case RecEntry::Seed:
    case RecEntry::Wait:
    case RecEntry::End:
      return in.Num32(e.value);
    case RecEntry::Clock:
      // A run of zero readings is never written, so it counts as damage; the same holds for an
      // idle run below.
      if (!in.Num(z, 33) || !in.Num32(e.count) || e.count == 0) return false;
      // Unsigned addition wraps just as the writer's subtraction did: from 0xffffffff a step of 6
      // gives 5.
      clock += static_cast<std::uint32_t>(Unzig(z));
      e.value = clock;
      return true;
    case RecEntry::Idle:
      return in.Num32(e.count) && e.count > 0;
    case RecEntry::Events:
      return ReadEvents(in, last, e.events);
    case RecEntry::Box:
      return in.Num32(e.value) && e.value <= 1 && in.Num32(e.count);
  }
  return false;
}

RecordingResult Fail(RecordingError error) {
  return {std::nullopt, error};
}

RecordingResult ParseBody(const std::uint8_t* p, std::size_t n,
                          std::uint32_t version) {
  // The newest kind of event each version knew.
  const int last_kind = version == 1   ? static_cast<int>(InputKind::KeyRepeat)
                        : version == 2 ? static_cast<int>(InputKind::End)
                        : version == 3 ? static_cast<int>(InputKind::Calm)
                        : version == 4 ? static_cast<int>(InputKind::Language)
                                       : InputKindLast;
  BodyReader in(p, n, last_kind);
  Recording rec;
  std::uint32_t clock = 0;
  InputEvent last{InputKind::Move, 0, 0};
  // Each successful entry uses up at least its tag byte, so the loop ends. Success needs an End
  // entry as the very last thing; an empty body, or one that runs out before End, is damaged.
  while (!in.AtEnd()) {
    RecEntry e;
    if (!ReadEntry(in, clock, last, e)) return Fail(RecordingError::Damaged);
    rec.entries.push_back(std::move(e));
    if (rec.entries.back().kind == RecEntry::End) {
      // Whole and checked, yet more after the end: not what was written.
      if (!in.AtEnd()) return Fail(RecordingError::Damaged);
      return {std::move(rec), RecordingError::None};
    }
  }
  return Fail(RecordingError::Damaged);
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i)
    c = CrcTable[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// Writes the low seven bits first, with the high bit set on each byte but the last. 300 becomes
// 0xac 0x02, and 0 still takes one byte.
void RecordingWriter::Put(std::uint64_t v) {
  while (v >= 0x80) {
    body_.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  body_.push_back(static_cast<std::uint8_t>(v));
}

void RecordingWriter::PutSigned(std::int32_t v) {
  Put(Zig(v));
}

// Must run before anything else is appended to the body: an open clock run has its tag and
// difference there already, and the next number has to be its count. At most one of the two runs
// is open at a time, because starting either one flushes the other.
void RecordingWriter::FlushRuns() {
  if (clock_run_ > 0) {
    // The reading's difference went out with the entry's start; only the
    // length of its run is still open.
    Put(clock_run_);
    clock_run_ = 0;
  }
  if (idle_run_ > 0) {
    body_.push_back(RecEntry::Idle);
    Put(idle_run_);
    idle_run_ = 0;
  }
}

void RecordingWriter::Seed(std::uint32_t seed) {
  FlushRuns();
  body_.push_back(RecEntry::Seed);
  Put(seed);
}

// Three readings of 100 at the start give the Clock tag, the zigzagged step 200 as 0xc8 0x01, and,
// once something else comes, the count 3. A run that reaches the largest 32-bit count is closed
// and a new one begins with a step of 0.
void RecordingWriter::Clock(std::uint32_t reading) {
  if (clock_run_ > 0 && reading == last_clock_ && clock_run_ < UINT32_MAX) {
    ++clock_run_;
    return;
  }
  FlushRuns();
  body_.push_back(RecEntry::Clock);
  // The difference as a signed 32-bit step, so the clock's wrap is a small
  // step too.
  PutSigned(static_cast<std::int32_t>(reading - last_clock_));
  last_clock_ = reading;
  clock_run_ = 1;
}

void RecordingWriter::TakeIn(const std::vector<InputEvent>& events) {
  if (events.empty()) {
    // An idle run has nothing in the body until it is flushed, so it is closed early only when its
    // count is full.
    if (clock_run_ > 0 || idle_run_ == UINT32_MAX) FlushRuns();
    ++idle_run_;
    return;
  }
  FlushRuns();
  body_.push_back(RecEntry::Events);
  Put(events.size());
  for (const InputEvent& e : events) {
    auto tag =
        static_cast<std::uint8_t>(static_cast<std::uint8_t>(e.kind) & KindMask);
    if (e.a != last_event_.a) tag |= ChangedA;
    if (e.b != last_event_.b) tag |= ChangedB;
    body_.push_back(tag);
    // The difference is taken in 64 bits, as two ints far apart would overflow an int. An event
    // whose first field alone moves from 0 to 5 takes two bytes: its tag with ChangedA, then 10.
    if (tag & ChangedA) Put(Zig(std::int64_t{e.a} - last_event_.a));
    if (tag & ChangedB) Put(Zig(std::int64_t{e.b} - last_event_.b));
    last_event_ = e;
  }
}

void RecordingWriter::Box(bool ok, std::uint32_t open_ms) {
  FlushRuns();
  body_.push_back(RecEntry::Box);
  Put(ok ? 1 : 0);
  Put(open_ms);
}

void RecordingWriter::Wait(std::uint32_t ms) {
  FlushRuns();
  body_.push_back(RecEntry::Wait);
  Put(ms);
}

std::vector<std::uint8_t> RecordingWriter::Finish(int exit_code) {
  FlushRuns();
  body_.push_back(RecEntry::End);
  // A negative exit code goes out as its 32-bit pattern, so -1 is stored as 0xffffffff.
  Put(static_cast<std::uint32_t>(exit_code));
  std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
  PutLe(out, RecordingVersion, 2);
  PutLe(out, static_cast<std::uint32_t>(body_.size()), 4);
  out.insert(out.end(), body_.begin(), body_.end());
  // The checksum is taken while `out` holds the head and body alone, which is the same span
  // ParseRecording checks.
  PutLe(out, Crc32(out.data(), out.size()), 4);
  return out;
}

RecordingResult ParseRecording(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return Fail(RecordingError::Empty);
  // Compares as much of the magic as there is, so a file of just "Wm2" is reported as cut short
  // and not as something else.
  const std::size_t head = std::min(size, Magic.size());
  if (std::memcmp(data, Magic.data(), head) != 0)
    return Fail(RecordingError::NotRecording);
  if (size < HeadSize) return Fail(RecordingError::Cut);
  const std::uint32_t version = GetLe(data + Magic.size(), 2);
  // Judged before the length and checksum, so that a later version gets its own answer even if the
  // rest does not fit this layout.
  if (version > RecordingVersion) return Fail(RecordingError::NewerVersion);
  if (version == 0) return Fail(RecordingError::Damaged);
  // Summed in 64 bits: the largest 4-byte length plus 18 would wrap in 32 and make a short file
  // look complete.
  const std::uint64_t whole =
      std::uint64_t{HeadSize} + GetLe(data + Magic.size() + 2, 4) + CrcSize;
  if (size < whole) return Fail(RecordingError::Cut);
  if (size > whole) return Fail(RecordingError::Trailing);
  const std::size_t crc_at = size - CrcSize;
  if (Crc32(data, crc_at) != GetLe(data + crc_at, 4))
    return Fail(RecordingError::Damaged);
  return ParseBody(data + HeadSize, crc_at - HeadSize, version);
}

RecordingResult LoadRecording(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  // The file's type is looked at before `ec`, because a missing file may set the error code too
  // and would then be called unreadable.
  if (st.type() == fs::file_type::not_found)
    return Fail(RecordingError::Missing);
  if (st.type() == fs::file_type::directory)
    return Fail(RecordingError::Folder);
  if (ec || st.type() != fs::file_type::regular)
    return Fail(RecordingError::Unreadable);
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return Fail(RecordingError::Unreadable);
  if (size > MaxRecordingSize) return Fail(RecordingError::TooLarge);
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> f(std::fopen(path.c_str(), "rb"));
  if (!f) return Fail(RecordingError::Unreadable);
  // One byte more than the size asks: a file that grew meanwhile is caught
  // as trailing bytes rather than read in part.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size) + 1);
  // Shrinks to what was really read, so a file that became shorter fails as cut, and one with no
  // bytes as empty.
  data.resize(std::fread(data.data(), 1, data.size(), f.get()));
  if (std::ferror(f.get())) return Fail(RecordingError::Unreadable);
  return ParseRecording(data.data(), data.size());
}

bool CanWriteRecording(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder is ruled out by hand, since the trial below opens only the neighbouring ".part" name
  // and would succeed beside it.
  if (path.empty() || fs::is_directory(path, ec)) return false;
  const std::string tmp = path + ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  std::fclose(f);
  std::remove(tmp.c_str());
  return true;
}

bool SaveRecording(const std::string& path,
                   const std::vector<std::uint8_t>& bytes) {
  const std::string tmp = path + ".part";
  {
    struct Closer {
      void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f(std::fopen(tmp.c_str(), "wb"));
    if (!f) return false;
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() &&
        std::fflush(f.get()) == 0;
    // fclose reports what the flush could not, such as a full disc.
    if (std::fclose(f.release()) != 0 || !written) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  // Only now does `path` change: until the rename, a recording already there stays as it was, and
  // a failed rename removes just the temporary file.
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::remove(tmp.c_str());
  return !ec;
}

}  // namespace plat
