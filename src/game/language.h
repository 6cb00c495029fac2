// The languages the game speaks. German is its own: every text is written in
// German in the code, and each other language is a catalogue (po/CODE.po)
// compiled into the game by the build, so nothing is installed beside it and
// no system locale is needed.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

// Marks a German text for translation where it is written; xgettext finds
// the texts by this name. The text itself is unchanged.
constexpr const char* N_(const char* german) {
  return german;
}

// The same for a text that needs a context to be translated right.
constexpr const char* C_(const char* context, const char* german) {
  (void)context;
  return german;
}

// The game's own language, shown when no other is chosen or known.
inline constexpr std::string_view GameLanguage = "de";

struct Catalogue {
  const char* code;      // "de", "fr", ...
  const char* own_name;  // the language's name in itself: "Français"
  // The translation of CatalogueKeys[i] at [i]; nullptr where there is
  // none (German has none at all).
  const char* const* texts;
};

// Written by the build (tools/catalogues.py): every German text with a
// translation, in strcmp order; the languages, German first.
extern const std::span<const char* const> CatalogueKeys;
extern const std::span<const Catalogue> Catalogues;

// The catalogue of a language code, nullptr when the game has none.
const Catalogue* FindLanguage(std::string_view code);

// Whether the game has a catalogue of this code ("pt_BR", "sr@latin").
using HaveLanguage = std::function<bool(std::string_view)>;
bool HaveCatalogue(std::string_view code);

// The language of a locale name as gettext reads one, if the game has it;
// "" otherwise. "fr_FR.UTF-8@euro" is French, "C" and "POSIX" German. A
// regional catalogue comes before its language's ("pt_BR" before "pt"), a
// modifier's before the plain one ("sr@latin"), a modifier that names no
// script is dropped ("ca_ES@valencia" is Catalan), and one that names the
// Latin letters never is: a Latin reader never gets Serbian in Cyrillic.
// Norwegian and Nynorsk, which the game has not, read Bokmål.
std::string LanguageOfLocale(std::string_view locale,
                             const HaveLanguage& have = HaveCatalogue);

// The desktop's choice: the option if given, else the gettext order read
// from `env` (LANGUAGE's colon list, entry by entry, then the locale: the
// first set of LC_ALL, LC_MESSAGES and LANG); German when none has a
// catalogue. `env` returns nullptr for an unset variable.
using EnvReader = std::function<const char*(const char*)>;
std::string ChooseLanguage(std::string_view option, const EnvReader& env,
                           const HaveLanguage& have = HaveCatalogue);

// The codes the game has, "de en fr ...", for messages and --help.
std::string LanguageCodes();

// `german` in the language `code`; `german` itself where there is none.
const char* TrIn(std::string_view code, const char* german);
// `german` in the language the player sees now.
const char* Tr(const char* german);
