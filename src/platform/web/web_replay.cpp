#include "platform/web/web_replay.h"

#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_log.h"
#include "platform/journal.h"
#include "platform/recording.h"

// The recording the page was given: its size once it has arrived, -1 when
// there is none to replay, -2 when it did not arrive. Its bytes are then
// copied out.
EM_ASYNC_JS(int, wm_replay_fetch, (), { return await Wingmere.replayFetch(); });
EM_JS(void, wm_replay_bytes, (std::uint8_t * into),
      { HEAPU8.set(Wingmere.replayBytes(), into); });
// Tells the page how the replay ended, hands it the drawings and waits for
// the player to ask for a game.
EM_ASYNC_JS(void, wm_replayed, (const char* text, const char* draws), {
  await Wingmere.replayed(UTF8ToString(text), UTF8ToString(draws));
});

namespace plat {

namespace {

// What the page answers instead of a size.
constexpr int NoRecording = -1, NotArrived = -2;

// The page's recording, checked by the desktop's reader; none when the
// page has nothing to replay.
std::optional<RecordingResult> FetchRecording() {
  const int size = wm_replay_fetch();
  if (size == NoRecording) return std::nullopt;
  if (size == NotArrived || size < 0)
    return RecordingResult{std::nullopt, RecordingError::Missing};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  wm_replay_bytes(bytes.data());
  return ParseRecording(bytes.data(), bytes.size());
}

const char* HowItEnded(const Journal& journal, int rc,
                       const ReplayTexts& texts) {
  if (journal.Stopped()) return texts.stopped;
  if (journal.WentAstray(rc)) return texts.astray;
  return texts.done;
}

}  // namespace

bool ReplayFromPage(PlatformBase& platform, int (*game)(),
                    const ReplayTexts& texts) {
  std::optional<RecordingResult> loaded = FetchRecording();
  if (!loaded) return false;
  // A broken recording is refused before play, as on the desktop.
  if (!loaded->recording) {
    ShowScreen(Screen::End);
    wm_replayed(texts.refusal(loaded->error), "");
    return true;
  }
  Journal journal(std::move(*loaded->recording));
  DrawLog log(platform);
  platform.UseJournal(&journal);
  SetPlatform(&log);
  const int rc = game();
  SetPlatform(&platform);
  platform.UseJournal(nullptr);
  ShowScreen(Screen::End);
  wm_replayed(HowItEnded(journal, rc, texts), log.Text().c_str());
  return true;
}

}  // namespace plat
