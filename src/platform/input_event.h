// Input as plain data: what every platform's native input becomes before the
// game sees any of it. Three numbers an event; the page takes its kinds'
// numbers from this header (the build writes them into input_kinds.js).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

enum class InputKind : std::uint8_t {
  Move = 1,         // x, y in canvas pixels, unclamped
  Button = 2,       // the button (ButtonLeft...), 1 pressed / 0 released
  KeyDown = 3,      // key code (0: a character typed without a key), character
  KeyUp = 4,        // key code
  FocusChange = 5,  // the focus was lost or gained: held keys are let go
  Jump = 6,         // x, y: the pointer put there without a path between
  Close = 7,        // the player asks the window to close
  KeyRepeat = 8,    // a held key's auto-repeat: key code, character
  End = 9,          // the system asks the program to end (SIGTERM, a logout)
  // The player's wish for calm: 1 when motion that only decorates is to be
  // left out, 0 when not. It comes as input so a recording holds it too.
  Calm = 10,
  // The language the player chose for the game's texts: its code's letters
  // packed into a and b (LanguageCode), 0 and 0 for the game's own.
  Language = 11,
  // a: how far from where it lands the press that follows may find what it
  // aims at, in canvas pixels: a finger's reach. A mouse's press has none.
  // b: how much nearer than any other the butterfly found must be, in
  // canvas pixels (0 in games recorded before there was such a margin).
  Reach = 12,
};

// Whether `kind` is the number of a kind of event. The switch names every
// kind and has no default, so a kind added above and not here fails the
// build (whatever the warnings' setting).
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr bool IsInputKind(int kind) {
  if (kind < 0 || kind > UINT8_MAX) return false;
  switch (static_cast<InputKind>(kind)) {
    case InputKind::Move:
    case InputKind::Button:
    case InputKind::KeyDown:
    case InputKind::KeyUp:
    case InputKind::FocusChange:
    case InputKind::Jump:
    case InputKind::Close:
    case InputKind::KeyRepeat:
    case InputKind::End:
    case InputKind::Calm:
    case InputKind::Language:
    case InputKind::Reach:
      return true;
  }
  return false;
}
#pragma GCC diagnostic pop

// The kinds are numbered from 1 on without a gap: the last is the one the
// next number after it is not.
constexpr int LastInputKind(int first) {
  int last = first;
  while (IsInputKind(last + 1)) ++last;
  return last;
}
constexpr bool NoInputKindAfter(int last) {
  for (int k = last + 1; k <= UINT8_MAX; ++k)
    if (IsInputKind(k)) return false;
  return true;
}
constexpr int InputKindFirst = 1, InputKindLast = LastInputKind(InputKindFirst);
static_assert(!IsInputKind(InputKindFirst - 1) &&
                  NoInputKindAfter(InputKindLast),
              "the kinds of input are numbered from 1 without a gap");

constexpr int ButtonLeft = 0;

struct InputEvent {
  InputKind kind = InputKind::Move;
  int a = 0;  // x; the button; the key code
  int b = 0;  // y; pressed; the typed character, 0 when none

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// A language's code ("fr", "pt_BR", "sr@latin": letters, '_' and '@', at
// most eight) as two numbers of four characters each, the first character
// highest: "fr" is {'f' * 256 + 'r', 0}, "pt_BR" {"pt_B", "R"}. A code of
// one to three letters packs as it always has, into the first alone.
// Anything else is {0, 0}, the game's own language.
struct PackedLanguage {
  int a = 0, b = 0;
  friend bool operator==(const PackedLanguage&,
                         const PackedLanguage&) = default;
};
constexpr std::size_t LanguageCodeMax = 8, LanguageCodeHalf = 4;

constexpr bool LanguageCodeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         c == '@';
}

constexpr PackedLanguage LanguageCode(std::string_view code) {
  if (code.empty() || code.size() > LanguageCodeMax) return {};
  PackedLanguage packed;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (!LanguageCodeChar(code[i])) return {};
    int& half = i < LanguageCodeHalf ? packed.a : packed.b;
    half = half * 256 + code[i];
  }
  return packed;
}

// The characters of one half, or false when it holds anything else.
inline bool UnpackLanguageHalf(int half, std::string& out) {
  if (half < 0) return false;
  for (; half > 0; half /= 256) {
    const char c = static_cast<char>(half % 256);
    if (!LanguageCodeChar(c)) return false;
    out.insert(out.begin(), c);
  }
  return true;
}

inline std::string LanguageName(PackedLanguage packed) {
  std::string first, second;
  if (!UnpackLanguageHalf(packed.a, first) ||
      !UnpackLanguageHalf(packed.b, second))
    return "";
  // The second half follows a whole first one only.
  if (!second.empty() && first.size() != LanguageCodeHalf) return "";
  return first + second;
}

namespace ev {
constexpr InputEvent Moved(int x, int y) {
  return {InputKind::Move, x, y};
}
constexpr InputEvent Jumped(int x, int y) {
  return {InputKind::Jump, x, y};
}
constexpr InputEvent Pressed(int button = ButtonLeft) {
  return {InputKind::Button, button, 1};
}
constexpr InputEvent Released(int button = ButtonLeft) {
  return {InputKind::Button, button, 0};
}
constexpr InputEvent KeyDown(int key, int ch = 0) {
  return {InputKind::KeyDown, key, ch};
}
constexpr InputEvent KeyRepeat(int key, int ch = 0) {
  return {InputKind::KeyRepeat, key, ch};
}
constexpr InputEvent KeyUp(int key) {
  return {InputKind::KeyUp, key, 0};
}
// A character typed without a key of its own (text from an input method).
constexpr InputEvent Typed(int ch) {
  return {InputKind::KeyDown, 0, ch};
}
constexpr InputEvent FocusChanged() {
  return {InputKind::FocusChange, 0, 0};
}
constexpr InputEvent CloseRequest() {
  return {InputKind::Close, 0, 0};
}
constexpr InputEvent EndRequest() {
  return {InputKind::End, 0, 0};
}
constexpr InputEvent Calm(bool wanted) {
  return {InputKind::Calm, wanted ? 1 : 0, 0};
}
constexpr InputEvent Language(PackedLanguage code) {
  return {InputKind::Language, code.a, code.b};
}
constexpr InputEvent Reach(int canvas_pixels, int tie_pixels = 0) {
  return {InputKind::Reach, canvas_pixels, tie_pixels};
}
}  // namespace ev

}  // namespace plat
