#include "game/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "game/language.h"

namespace {

// An option that takes a file: "--record FILE" or "--record=FILE". False
// when `a` is not `name`; a missing or empty file name is a mistake.
bool FileOption(std::string_view name,
                const std::vector<std::string_view>& args, std::size_t& i,
                std::string& file, bool& bad) {
  const std::string_view a = args[i];
  if (a.substr(0, name.size()) != name) return false;
  if (a.size() == name.size()) {
    if (i + 1 < args.size()) file = args[++i];
  } else if (a[name.size()] == '=') {
    file = a.substr(name.size() + 1);
  } else {
    return false;
  }
  bad = file.empty();
  return true;
}

}  // namespace

CmdLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CmdLine cmd;
  auto mistake = [&](std::string_view a) {
    if (cmd.action == CmdAction::BadOption) return;
    cmd.action = CmdAction::BadOption;
    cmd.bad = a;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    bool bad = false;
    if (a == "--fullscreen" || a == "-f") {
      cmd.fullscreen = true;
    } else if (a == "--reduced-motion") {
      cmd.reduced_motion = true;
    } else if (a == "--mute") {
      cmd.mute = true;
    } else if (a == "--help" || a == "-h") {
      // Asking for help wins over anything else on the line, even a mistake.
      CmdLine help;
      help.action = CmdAction::Help;
      help.fullscreen = cmd.fullscreen;
      if (FindLanguage(cmd.lang)) help.lang = cmd.lang;
      return help;
    } else if (a == "--version" || a == "-V") {
      if (cmd.action == CmdAction::Play) cmd.action = CmdAction::Version;
    } else if (FileOption("--record", args, i, cmd.record, bad) ||
               FileOption("--replay", args, i, cmd.replay, bad)) {
      if (bad) mistake(a);
    } else if (FileOption("--lang", args, i, cmd.lang, bad)) {
      if (bad) {
        mistake(a);
      } else if (!FindLanguage(cmd.lang) && cmd.action == CmdAction::Play) {
        cmd.action = CmdAction::BadLanguage;
        cmd.bad = cmd.lang;
      }
    } else {
      mistake(a);
    }
  }
  // A game is either played or played back.
  if (!cmd.record.empty() && !cmd.replay.empty()) mistake("--record");
  return cmd;
}

std::string UsageText(std::string_view lang) {
  std::string text =
      TrIn(lang,
           // TRANSLATORS: the whole text of --help. The German one gives each
           // line in English too; a translation gives its own language only, at
           // most 62 characters a line. {codes} stands for the language codes
           // ("de en fr ..."): keep it. DATEI and SPRACHE are the placeholders
           // FILE and LANGUAGE.
           N_("Aufruf: wingmere2 [OPTION]\n"
              "Usage:  wingmere2 [OPTION]\n"
              "\n"
              "Fange mit dem Netz die gesuchten Schmetterlinge.\n"
              "Catch the wanted butterflies with the net.\n"
              "\n"
              "  -f, --fullscreen  im Vollbild starten (F11 schaltet um)\n"
              "                    start in full screen (F11 toggles it)\n"
              "  --reduced-motion  die Szene nie wackeln lassen (auch, wenn\n"
              "                    der Desktop Animationen abschaltet)\n"
              "                    never shake the scene (also when the\n"
              "                    desktop turns animations off)\n"
              "  --mute            ohne Ton spielen / play without sound\n"
              "  --record DATEI    das Spiel in DATEI aufnehmen\n"
              "                    record the game in FILE\n"
              "  --replay DATEI    das Spiel aus DATEI abspielen\n"
              "                    play back the game recorded in FILE\n"
              "  --lang SPRACHE    die Texte in SPRACHE zeigen (sonst wie\n"
              "                    das System es wünscht): {codes}\n"
              "                    show the texts in LANGUAGE (else as the\n"
              "                    system asks): {codes}\n"
              "  -h, --help        diese Hilfe zeigen / show this help\n"
              "  -V, --version     die Version zeigen / show the version\n"));
  return WithCodes(text, LanguageCodes());
}

std::string WithCodes(std::string_view text, std::string_view codes) {
  constexpr std::string_view Placeholder = "{codes}";
  std::string out;
  std::size_t column = 0;  // in characters, not bytes
  std::size_t indent = 0;  // the leading spaces of the line
  bool leading = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, Placeholder.size()) == Placeholder) {
      for (std::size_t at = 0; at < codes.size();) {
        const std::size_t end = std::min(codes.find(' ', at), codes.size());
        const std::string_view code = codes.substr(at, end - at);
        if (at > 0) {
          const bool wrap = column + 1 + code.size() > TerminalColumns;
          out += wrap ? "\n" + std::string(indent, ' ') : " ";
          column = wrap ? indent : column + 1;
        }
        out += code;
        column += code.size();
        at = end + 1;
      }
      i += Placeholder.size() - 1;
      leading = false;
      continue;
    }
    const char c = text[i];
    out += c;
    if (c == '\n') {
      column = indent = 0;
      leading = true;
    } else if ((c & 0xc0) != 0x80) {  // a character's first byte
      ++column;
      leading = leading && c == ' ';
      if (leading) ++indent;
    }
  }
  return out;
}

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when its
// first byte starts none (a stray, overlong or surrogate form).
std::size_t Utf8Length(std::string_view s) {
  const auto at = [&](std::size_t i) {
    return static_cast<unsigned char>(s[i]);
  };
  const unsigned char b = at(0);
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // allowed range of the second byte
  if (b < 0x80) return 1;
  if (b >= 0xc2 && b <= 0xdf)
    len = 2;
  else if (b >= 0xe0 && b <= 0xef)
    len = 3;
  else if (b >= 0xf0 && b <= 0xf4)
    len = 4;
  else
    return 0;
  if (b == 0xe0) lo = 0xa0;  // overlong
  if (b == 0xed) hi = 0x9f;  // surrogates
  if (b == 0xf0) lo = 0x90;  // overlong
  if (b == 0xf4) hi = 0x8f;  // beyond U+10FFFF
  if (s.size() < len || at(1) < lo || at(1) > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if ((at(k) & 0xc0) != 0x80) return 0;
  return len;
}

// C0 and C1 controls, DEL, and the backslash that starts our escapes.
bool Escaped(std::string_view ch) {
  const auto b = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1) return b < 0x20 || b == 0x7f || b == '\\';
  return b == 0xc2 && static_cast<unsigned char>(ch[1]) < 0xa0;
}

void AppendHex(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
    out += hex;
  }
}

}  // namespace

std::string ShownOption(std::string_view option) {
  std::string out;
  std::size_t i = 0;
  while (i < option.size()) {
    const std::size_t len = Utf8Length(option.substr(i));
    // A character is shown whole or not at all.
    if (i + (len ? len : 1) > MaxShownBytes) break;
    const std::string_view ch = option.substr(i, len ? len : 1);
    if (len == 0 || Escaped(ch))
      AppendHex(out, ch);
    else
      out += ch;
    i += ch.size();
  }
  if (i < option.size()) out += "...";
  return out;
}

std::string BadOptionText(std::string_view lang, std::string_view bad) {
  return std::string("wingmere2: ") +
         TrIn(lang, N_("unbekannte Option / unknown option")) + ": " +
         ShownOption(bad) + "\n" + UsageText(lang);
}

std::string BadLanguageText(std::string_view lang, std::string_view bad) {
  return std::string("wingmere2: ") +
         TrIn(lang, N_("unbekannte Sprache / unknown language")) + ": " +
         ShownOption(bad) + "\n" +
         WithCodes(
             std::string(TrIn(lang, N_("Die Sprachen des Spiels / the game's "
                                       "languages"))) +
                 ": {codes}\n",
             LanguageCodes());
}
