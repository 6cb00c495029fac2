// The recording reader on any bytes: it refuses or accepts, never reads
// outside the input, never hangs. Most blind changes die at the checksum,
// so half the inputs get theirs put right first and reach the entries.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/journal.h"
#include "platform/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (size > 18 && (data[size - 1] & 1)) {
    const std::size_t at = size - 4;
    const std::uint32_t crc = plat::Crc32(bytes.data(), at);
    for (int i = 0; i < 4; ++i)
      bytes[at + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(crc >> (8 * i));
  }
  auto result = plat::ParseRecording(bytes.data(), bytes.size());
  if (!result.recording) return 0;
  // An accepted recording is told whole, in its own order, and ends.
  const auto entries = result.recording->entries;
  plat::Journal j(std::move(*result.recording));
  for (const plat::RecEntry& e : entries) {
    std::vector<plat::InputEvent> ev;
    switch (e.kind) {
      case plat::RecEntry::Seed:
        j.Seed(0);
        break;
      case plat::RecEntry::Clock:
        // Long runs end the check: the fuzzer wants speed, not length.
        if (e.count > 1000) return 0;
        for (std::uint32_t i = 0; i < e.count; ++i) j.Clock(0);
        break;
      case plat::RecEntry::Idle:
        if (e.count > 1000) return 0;
        for (std::uint32_t i = 0; i < e.count; ++i) j.TakeIn(ev);
        break;
      case plat::RecEntry::Events:
        j.TakeIn(ev);
        if (ev != e.events) std::abort();
        break;
      case plat::RecEntry::Box:
        if (!j.NextBox()) std::abort();
        break;
      case plat::RecEntry::Wait:
        j.Wait(0);
        break;
      case plat::RecEntry::End:
        if (j.RecordedEnd() != static_cast<int>(e.value)) std::abort();
        break;
    }
    if (j.OutOfStep()) std::abort();
  }
  return 0;
}
