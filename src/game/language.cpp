#include "game/language.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/platform.h"

// Each catalogue names its language in itself; the build reads the name
// from there (Catalogue::own_name).
[[maybe_unused]] constexpr const char* OwnName =
    // TRANSLATORS: not the word for German: your language's name in
    // itself, as a menu of languages shows it ("Français", "Polski").
    C_("the name of this language, in this language", "Deutsch");

namespace {

// Readers of a language the game has no catalogue for who read another's
// well: Norwegian ("no", for which gettext itself finds nothing) and Nynorsk
// read Bokmål.
constexpr std::pair<std::string_view, std::string_view> Kin[] = {{"no", "nb"},
                                                                 {"nn", "nb"}};
// The modifier of a catalogue in Latin letters of a language that also has
// one in another script; it is never dropped.
constexpr std::string_view LatinLetters = "latin";

// A locale name's parts: language_TERRITORY.charset@modifier.
struct LocaleParts {
  std::string_view language, territory, modifier;
};

LocaleParts Parts(std::string_view locale) {
  LocaleParts p;
  if (const auto at = locale.find('@'); at != std::string_view::npos) {
    p.modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  locale = locale.substr(0, locale.find('.'));
  const auto underscore = locale.find('_');
  p.language = locale.substr(0, underscore);
  if (underscore != std::string_view::npos)
    p.territory = locale.substr(underscore + 1);
  return p;
}

// gettext's order for one language: ll_CC@mod, ll@mod, ll_CC, ll; the
// first the game has, "" when none.
std::string FindIn(std::string_view language, const LocaleParts& p,
                   const HaveLanguage& have) {
  const std::string ll(language);
  const std::string cc =
      p.territory.empty() ? "" : "_" + std::string(p.territory);
  std::vector<std::string> tries;
  if (!p.modifier.empty()) {
    const std::string mod = "@" + std::string(p.modifier);
    if (!cc.empty()) tries.push_back(ll + cc + mod);
    tries.push_back(ll + mod);
  }
  if (p.modifier != LatinLetters) {
    if (!cc.empty()) tries.push_back(ll + cc);
    tries.push_back(ll);
  }
  for (const std::string& t : tries)
    if (!ll.empty() && have(t)) return t;
  return "";
}

}  // namespace

const Catalogue* FindLanguage(std::string_view code) {
  for (const Catalogue& c : Catalogues)
    if (code == c.code) return &c;
  return nullptr;
}

bool HaveCatalogue(std::string_view code) {
  return FindLanguage(code) != nullptr;
}

std::string LanguageOfLocale(std::string_view locale,
                             const HaveLanguage& have) {
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C."))
    return std::string(GameLanguage);
  const LocaleParts p = Parts(locale);
  std::string found = FindIn(p.language, p, have);
  for (const auto& [language, kin] : Kin)
    if (found.empty() && p.language == language) found = FindIn(kin, p, have);
  return found;
}

std::string ChooseLanguage(std::string_view option, const EnvReader& env,
                           const HaveLanguage& have) {
  if (!option.empty()) return std::string(option);
  auto set = [&](const char* name) -> std::string_view {
    const char* v = env(name);
    return v ? v : "";
  };
  std::string_view list = set("LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string lang = LanguageOfLocale(list.substr(0, colon), have);
    if (!lang.empty()) return lang;
    list = colon == std::string_view::npos ? "" : list.substr(colon + 1);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (set(name).empty()) continue;
    const std::string lang = LanguageOfLocale(set(name), have);
    return lang.empty() ? std::string(GameLanguage) : lang;
  }
  return std::string(GameLanguage);
}

std::string LanguageCodes() {
  std::string codes;
  for (const Catalogue& c : Catalogues) {
    if (!codes.empty()) codes += ' ';
    codes += c.code;
  }
  return codes;
}

const char* TrIn(std::string_view code, const char* german) {
  const Catalogue* cat = FindLanguage(code);
  if (!cat || !cat->texts) return german;
  const auto key = std::lower_bound(
      CatalogueKeys.begin(), CatalogueKeys.end(), german,
      [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
  // lower_bound gives the first key not below the text, which may be a different one, so equality
  // is tested before its index is used.
  if (key == CatalogueKeys.end() || std::strcmp(*key, german) != 0)
    return german;
  const char* text = cat->texts[key - CatalogueKeys.begin()];
  return text ? text : german;
}

const char* Tr(const char* german) {
  return TrIn(plat::P().Language(), german);
}
