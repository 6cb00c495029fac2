// The desktop's program entry: read the command line and the language,
// start the platform, run the game, close the platform. With --record or
// --replay a journal goes between the platform and the machine.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "game/command_line.h"
#include "game/game.h"
#include "game/language.h"
#include "platform/draw_log.h"
#include "platform/journal.h"
#include "platform/recording.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// Answers --help, --version and mistakes in the language `lang`; -1 when
// the game is to be played.
int AnswerCommandLine(const CmdLine& cmd, const std::string& lang) {
  switch (cmd.action) {
    case CmdAction::Help:
      std::fputs(UsageText(lang).c_str(), stdout);
      return 0;
    case CmdAction::Version:
      std::printf("%s %s\n", TitleText, WINGMERE_VERSION);
      return 0;
    case CmdAction::BadOption:
      std::fputs(BadOptionText(lang, cmd.bad).c_str(), stderr);
      return 2;
    case CmdAction::BadLanguage:
      std::fputs(BadLanguageText(lang, cmd.bad).c_str(), stderr);
      return 2;
    case CmdAction::Play:
      break;
  }
  return -1;
}

// The journal the command line asks for, checked before any window opens:
// a recording to play must be whole, a file to record into writable. False,
// with the reason on stderr, when the game must not start.
bool OpenJournal(const CmdLine& cmd, const std::string& lang,
                 const std::string& record_to,
                 std::optional<plat::Journal>& journal) {
  if (!cmd.replay.empty()) {
    auto loaded = plat::LoadRecording(cmd.replay);
    if (!loaded.recording) {
      std::fprintf(stderr, "wingmere2: %s\n%s\n",
                   ShownOption(cmd.replay).c_str(),
                   TrIn(lang, RecordingErrorText(loaded.error)));
      return false;
    }
    journal.emplace(std::move(*loaded.recording));
  } else if (!cmd.record.empty()) {
    if (!plat::CanWriteRecording(record_to)) {
      std::fprintf(stderr, "wingmere2: %s\n%s\n",
                   ShownOption(cmd.record).c_str(),
                   TrIn(lang, RecordUnwritableText));
      return false;
    }
    journal.emplace();
  }
  return true;
}

// Writes the recording, or tells how the replay ended; the exit code.
int CloseJournal(const CmdLine& cmd, const std::string& lang,
                 const std::string& record_to, plat::Journal& journal, int rc) {
  if (!journal.Replaying()) {
    if (plat::SaveRecording(record_to, journal.Finish(rc))) return rc;
    std::fprintf(stderr, "wingmere2: %s\n%s\n", ShownOption(cmd.record).c_str(),
                 TrIn(lang, RecordUnsavedText));
    return rc != 0 ? rc : 1;
  }
  if (journal.Stopped()) return rc;
  if (journal.WentAstray(rc)) {
    std::fprintf(stderr, "wingmere2: %s\n", TrIn(lang, ReplayAstrayText));
    return 1;
  }
  return rc;
}

// Tests compare what each platform drew of one recorded game: with
// WINGMERE_DRAW_LOG set, the drawings are written to that file.
int PlayGame(plat::Platform& platform) {
  const char* log_path = std::getenv("WINGMERE_DRAW_LOG");
  if (!log_path || !*log_path) {
    plat::SetPlatform(&platform);
    return GameMain();
  }
  plat::DrawLog log(platform);
  plat::SetPlatform(&log);
  const int rc = GameMain();
  if (std::FILE* f = std::fopen(log_path, "wb")) {
    std::fwrite(log.Text().data(), 1, log.Text().size(), f);
    std::fclose(f);
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  const CmdLine cmd =
      ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  // The terminal's messages are in the chosen language too; the game's
  // texts follow the language as it enters with the input.
  const std::string lang = ChooseLanguage(
      cmd.action == CmdAction::BadLanguage ? "" : cmd.lang, std::getenv);
  if (const int rc = AnswerCommandLine(cmd, lang); rc >= 0) return rc;
  // The platform makes the game's data folder the current one: the file is
  // named from where the player started the game.
  std::error_code ec;
  const std::string record_to =
      cmd.record.empty() ? "" : std::filesystem::absolute(cmd.record, ec);
  std::optional<plat::Journal> journal;
  if (!OpenJournal(cmd, lang, record_to, journal)) return 1;
  std::unique_ptr<plat::Platform> platform;
  try {
    // The music is by far the largest file: it decodes while the window
    // opens and the pictures load, and is still loaded in its turn.
    platform =
        plat::StartSdlPlatform({assets::Path(assets::Snd::Music)},
                               {.fullscreen = cmd.fullscreen,
                                .journal = journal ? &*journal : nullptr,
                                .reduced_motion = cmd.reduced_motion,
                                .mute = cmd.mute,
                                .language = lang == GameLanguage ? "" : lang});
    if (!platform) return 1;
    int rc = PlayGame(*platform);
    plat::SetPlatform(nullptr);
    if (journal) rc = CloseJournal(cmd, lang, record_to, *journal, rc);
    // Destroying the platform closes the window, then shuts the audio down.
    return rc;
  } catch (...) {
    const int rc = ReportUncaught(platform.get());
    // A game that failed is what a bug report most needs.
    return journal ? CloseJournal(cmd, lang, record_to, *journal, rc) : rc;
  }
}
