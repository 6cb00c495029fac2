// The game's languages: how the desktop chooses one, the catalogues
// compiled into the game, and a game that speaks the one it is given.
#include "game/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "fake_platform.h"
#include "game/game.h"
#include "game/globals.h"
#include "platform/glyphs.h"
#include "test_helpers.h"

namespace {

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

TEST(Language, ChosenInGettextsOrder) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string option, want;
  };
  const Case cases[] = {
      {{}, "", "de"},
      {{{"LANG", "fr_FR.UTF-8"}}, "", "fr"},
      {{{"LANG", "en_GB.UTF-8@euro"}}, "", "en"},
      {{{"LANG", "pl"}}, "", "pl"},
      // LANGUAGE's list, entry by entry, before the locale.
      {{{"LANGUAGE", "pl"}, {"LANG", "fr_FR.UTF-8"}}, "", "pl"},
      {{{"LANGUAGE", "ja:ko_KR:cs_CZ:fr"}, {"LANG", "it_IT"}}, "", "cs"},
      {{{"LANGUAGE", "ja::xx"}, {"LANG", "it_IT"}}, "", "it"},
      // LANGUAGE counts under the C locale too.
      {{{"LANGUAGE", "nl"}, {"LANG", "C"}}, "", "nl"},
      // The locale is the first of LC_ALL, LC_MESSAGES, LANG that is set,
      // even when the game has no catalogue for it.
      {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "pl"}},
       "",
       "es"},
      {{{"LC_MESSAGES", "it_IT"}, {"LANG", "pl_PL"}}, "", "it"},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "fr_FR"}}, "", "de"},
      {{{"LC_ALL", ""}, {"LANG", "fr_FR"}}, "", "fr"},
      // C and POSIX are the game's own language.
      {{{"LANG", "C"}}, "", "de"},
      {{{"LANG", "C.UTF-8"}}, "", "de"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "fr_FR"}}, "", "de"},
      {{{"LANGUAGE", "C:fr"}, {"LANG", "fr_FR"}}, "", "de"},
      // --lang over everything.
      {{{"LANGUAGE", "pl"}, {"LC_ALL", "fr_FR"}}, "cs", "cs"},
  };
  for (const Case& c : cases) {
    std::string trace = c.option;
    for (const auto& [k, v] : c.env) trace += " " + k + "=" + v;
    SCOPED_TRACE(trace);
    const auto env = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseLanguage(c.option, env), c.want);
  }
}

// Regional catalogues, with a list of codes the game is said to have: the
// region's before the language's, as gettext looks for them, and the
// readers of a language without one sent where they read best.
TEST(Language, RegionalCataloguesChosenInGettextsOrder) {
  const std::set<std::string, std::less<>> have = {
      "de", "en", "fr", "pt", "pt_BR", "nb", "sr", "sr@latin", "ca"};
  const auto has = [&](std::string_view code) { return have.contains(code); };
  struct Case {
    const char* locale;
    const char* want;
  };
  const Case cases[] = {
      {"pt_BR.UTF-8", "pt_BR"},
      {"pt_BR", "pt_BR"},
      {"pt_PT.UTF-8", "pt"},
      {"pt", "pt"},
      {"pt_AO", "pt"},
      {"nb_NO.UTF-8", "nb"},
      {"no", "nb"},
      {"no_NO.UTF-8", "nb"},
      {"nn", "nb"},
      {"nn_NO.UTF-8", "nb"},
      {"sr_RS@latin", "sr@latin"},
      {"sr_RS.UTF-8@latin", "sr@latin"},
      {"sr@latin", "sr@latin"},
      {"sr_RS.UTF-8", "sr"},
      {"sr", "sr"},
      {"ca_ES@valencia", "ca"},
      {"ca_ES.UTF-8@valencia", "ca"},
      {"fr_FR@euro", "fr"},
      // A catalogue only for a region is not the language's.
      {"en_US", "en"},
      {"xx_BR", ""},
      {"_BR", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageOfLocale(c.locale, has), c.want) << c.locale;

  // Without Serbian in Latin letters a Latin reader gets the next choice,
  // never the Cyrillic.
  const auto cyrillic_only = [](std::string_view code) {
    return code == "sr" || code == "fr";
  };
  EXPECT_EQ(LanguageOfLocale("sr_RS@latin", cyrillic_only), "");
  const auto env = [](const char* name) -> const char* {
    const std::string_view n = name;
    return n == "LANGUAGE" ? "sr_RS@latin:fr" : nullptr;
  };
  EXPECT_EQ(ChooseLanguage("", env, cyrillic_only), "fr");
  EXPECT_EQ(ChooseLanguage("", env, has), "sr@latin");
  // A Nynorsk catalogue of its own comes before Bokmål.
  const auto nynorsk = [](std::string_view code) {
    return code == "nn" || code == "nb";
  };
  EXPECT_EQ(LanguageOfLocale("nn_NO.UTF-8", nynorsk), "nn");
}

TEST(Language, EveryCatalogueIsCompiledIn) {
  ASSERT_GE(Catalogues.size(), 2u);
  EXPECT_EQ(std::string(Catalogues[0].code), GameLanguage);
  EXPECT_EQ(std::string(Catalogues[0].own_name), "Deutsch");
  std::set<std::string> codes;
  for (const Catalogue& c : Catalogues) {
    SCOPED_TRACE(c.code);
    EXPECT_TRUE(codes.insert(c.code).second);
    EXPECT_EQ(FindLanguage(c.code), &c);
    if (c.code == GameLanguage) continue;
    // Each names itself in itself, and has every text of the game.
    EXPECT_STRNE(c.own_name, "Deutsch");
    for (std::size_t i = 0; i < CatalogueKeys.size(); ++i)
      EXPECT_NE(c.texts[i], nullptr) << CatalogueKeys[i];
  }
  EXPECT_EQ(FindLanguage("xx"), nullptr);
  EXPECT_STREQ(TrIn("xx", HelpLines[0]), HelpLines[0]);
  EXPECT_STREQ(TrIn("de", HelpLines[0]), HelpLines[0]);
  EXPECT_STREQ(TrIn("fr", "not a text of the game"), "not a text of the game");
}

// The help screen's lines are drawn at twice the font's size from a fixed
// left edge: in every language each must end inside the playfield. A box's
// text keeps the German's lines.
TEST(Language, EveryTextFitsWhereItIsShown) {
  using namespace layout;
  for (const Catalogue& c : Catalogues) {
    SCOPED_TRACE(c.code);
    for (const char* line : HelpLines) {
      const std::string text = TrIn(c.code, line);
      EXPECT_LE(HelpTextX + HelpTextScale * plat::TextWidth(text),
                HelpTextRight)
          << text;
    }
    for (const char* german : MsgTexts)
      EXPECT_EQ(Lines(TrIn(c.code, german)), Lines(german))
          << TrIn(c.code, german);
    EXPECT_EQ(Lines(TrIn(c.code, CongratText)), Lines(CongratText));
  }
}

class LanguageGame : public ::testing::Test {
 protected:
  FakeScope scope;
  FakePlatform& f = scope.fake;
};

// A language entered as input: the next box and its buttons speak it, and a
// help screen on show is drawn again in it.
TEST_F(LanguageGame, TheGameSpeaksTheLanguageItIsGiven) {
  f.Feed(plat::ev::Language(plat::LanguageCode("fr")));
  f.Type('x');
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(f.Language(), "fr");
  HandleClick(th::GlassMidX, th::GlassMidY);
  ASSERT_FALSE(f.notices.empty());
  EXPECT_EQ(f.notices.back(), TrIn("fr", MsgTexts[1]));
  EXPECT_NE(f.notices.back(), MsgTexts[1]);
  EXPECT_EQ(f.box_look.ok, TrIn("fr", "OK"));
  EXPECT_EQ(f.box_look.cancel, TrIn("fr", "Abbrechen"));

  // On the help screen the player picks Polish, then leaves it.
  int waits = 0;
  f.on_wait = [&] {
    if (++waits == 1) f.Feed(plat::ev::Language(plat::LanguageCode("pl")));
    if (waits == 2) f.Type('x');
  };
  ShowHelp();
  std::vector<std::string> shown;
  for (const DrawCall& d : f.last_frame)
    if (d.img == 0) shown.push_back(d.text);
  ASSERT_EQ(shown.size(), std::size(HelpLines));
  EXPECT_EQ(shown[0], TrIn("pl", HelpLines[0]));
  EXPECT_NE(shown[0], HelpLines[0]);
}

// A regional code comes in whole, both halves of its event.
TEST_F(LanguageGame, ARegionalLanguageComesInWhole) {
  f.Feed(plat::ev::Language(plat::LanguageCode("sr@latin")));
  f.Type('x');
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(f.Language(), "sr@latin");
}

}  // namespace
