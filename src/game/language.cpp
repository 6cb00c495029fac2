/*
 * Settles which language the texts appear in and looks each text up. ChooseLanguage turns the
 * option or the environment into a code; TrIn finds the German text's index in the sorted
 * CatalogueKeys and reads the catalogue's table there, falling back to German.
 */
#include "game/language.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

// Each catalogue names its language in itself; the build reads the name
// from there (Catalogue::own_name).
[[maybe_unused]] constexpr const char* OwnName =
    // TRANSLATORS: not the word for German: your language's name in
    // itself, as a menu of languages shows it ("Français", "Polski").
    C_("the name of this language, in this language", "Deutsch");

const Catalogue* FindLanguage(std::string_view code) {
  for (const Catalogue& c : Catalogues)
    if (code == c.code) return &c;
  return nullptr;
}

std::string LanguageOfLocale(std::string_view locale) {
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C."))
    return std::string(GameLanguage);
  // ll_CC.charset@modifier: the language is what comes before all three.
  const std::string_view lang = locale.substr(0, locale.find_first_of("_.@"));
  return FindLanguage(lang) ? std::string(lang) : "";
}

std::string ChooseLanguage(std::string_view option, const EnvReader& env) {
  // Returned unchecked: a code without a catalogue comes back as given, and TrIn then yields
  // German.
  if (!option.empty()) return std::string(option);
  auto set = [&](const char* name) -> std::string_view {
    const char* v = env(name);
    return v ? v : "";
  };
  std::string_view list = set("LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string lang = LanguageOfLocale(list.substr(0, colon));
    if (!lang.empty()) return lang;
    // With "xx:fr", an unknown xx leaves "fr" for the next pass; without a colon the list becomes
    // empty and the loop ends.
    list = colon == std::string_view::npos ? "" : list.substr(colon + 1);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (set(name).empty()) continue;
    const std::string lang = LanguageOfLocale(set(name));
    // The first non-empty variable decides alone: if LC_ALL names an unknown language, LANG is not
    // consulted.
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
