// The game's texts, in German, exactly as shown, and the look of the boxes
// that show them. The command line's own texts are in command_line.cpp.
// Each text marked N_ is translated by the catalogues in po/ (language.h);
// the German here is what they translate, so a change here needs them too.
#include "game/game.h"
#include "game/language.h"
#include "platform/recording.h"

// The game's name: the window's title and the message boxes' caption.
const char* const TitleText = "Wingmere-2";

// The message boxes: the caption, the buttons' labels and the colours of the
// garden shed, cream panels framed in brown wood.
plat::BoxLook GameBoxLook(std::string_view lang) {
  plat::BoxLook look{
      TitleText, TrIn(lang, N_("OK")), TrIn(lang, N_("Abbrechen")), {}};
  look.colours = {{0, 0, 0, 80},   {70, 42, 24},    {118, 72, 40},
                  {250, 240, 214}, {246, 240, 222}, {40, 30, 20},
                  {128, 96, 62},   {232, 221, 194}, {243, 235, 212},
                  {210, 194, 160}};
  return look;
}

// A box's buttons speak the language its text does, which the player may
// have changed since the last box.
void Tell(const std::string& text) {
  plat::P().SetBoxLook(GameBoxLook(plat::P().Language()));
  plat::P().Notify(text);
}

bool Ask(const std::string& text) {
  plat::P().SetBoxLook(GameBoxLook(plat::P().Language()));
  return plat::P().Confirm(text);
}

// The click's messages, by index into MsgTexts.
const char* const MsgTexts[5] = {
    // [0] the glass pane struck with butterflies in the collection
    // TRANSLATORS: the boxes' texts keep their lines as the German does,
    // each at most about 55 characters.
    N_("Du Vandale! Einfach auf die Scheibe hauen!\n"
       "Zur Strafe wird dir ein Schmetterling deiner\n"
       "Sammlung weggenommen!"),
    // [1] the glass pane struck with an empty collection
    N_("Du Vandale! Einfach auf die Scheibe hauen!\n"
       "Hättest du bereits Schmetterlinge gesammelt,\n"
       "würden dir jetzt zur Strafe einer weggenommen!"),
    // [2] a species already collected
    N_("Diese Schmetterlingsart hast du schon gefangen!\n"
       "Zur Strafe wird dir ein Schmetterling deiner\n"
       "Sammlung weggenommen!"),
    // [3] not a target, with butterflies in the collection
    N_("Diese Schmetterlingsart sollst du gar nicht fangen!\n"
       "Zur Strafe wird dir ein Schmetterling deiner\n"
       "Sammlung weggenommen!"),
    // [4] not a target, with an empty collection
    N_("Diese Schmetterlingsart sollst du gar nicht fangen!\n"
       "Wenn du bereits einen Schmetterling gefangen hättest,\n"
       "würde er dir jetzt zur Strafe wieder weggenommen!"),
};

const char* const CongratText =
    N_("Gratulation! Du hast deine Sammlung aus\n"
       "den gesuchten 10 Schmetterlingsarten\n"
       "nun komplett! Das Spiel ist beendet!\n"
       "Willst du es gleich noch einmal spielen?");

const char* const HelpLines[6] = {
    // TRANSLATORS: the help screen's six lines, drawn large under the
    // butterflies: at most 46 characters each. Lines 3 and 4 are one
    // sentence, and so are 5 and 6.
    N_("Merke dir die Schmetterlingsarten genau:"),
    N_("Fortsetzen mit beliebiger Taste!"),
    N_("Fange dann jene 10 Schmetterlingsarten"),
    N_("die am rechten Rand aufgelistet sind!"),
    N_("Mit beliebiger Taste kommst du jederzeit"),
    N_("wieder hierher zur Hilfe."),
};

const char* const MissingPicturesText =
    N_("Wingmere-2 kann nicht starten, denn diese Bilder fehlen\n"
       "oder sind beschädigt:\n");

// An error nothing else caught ends the game; its description follows.
const char* const FailText = N_("Ein unerwarteter Fehler beendet das Spiel:");
const char* const ReinstallText = N_("Bitte installiere das Spiel neu.");
const char* const ReloadText = N_("Bitte lade die Seite neu.");

// Recording and replaying, told on the terminal: in German and in English,
// one line each, and in each other language in that language alone.
const char* RecordingErrorText(plat::RecordingError error) {
  switch (error) {
    case plat::RecordingError::None:
      return "";
    case plat::RecordingError::Missing:
      return N_("Die Aufnahme gibt es nicht.\nThe recording does not exist.");
    case plat::RecordingError::Folder:
      return N_(
          "Das ist ein Ordner, keine Aufnahme.\n"
          "That is a folder, not a recording.");
    case plat::RecordingError::Unreadable:
      return N_(
          "Die Aufnahme lässt sich nicht lesen.\n"
          "The recording cannot be read.");
    case plat::RecordingError::Empty:
      return N_("Die Aufnahme ist leer.\nThe recording is empty.");
    case plat::RecordingError::TooLarge:
      return N_(
          "Die Datei ist zu groß für eine Aufnahme.\n"
          "The file is too large for a recording.");
    case plat::RecordingError::NotRecording:
      return N_(
          "Die Datei ist keine Aufnahme von Wingmere-2.\n"
          "The file is not a Wingmere-2 recording.");
    case plat::RecordingError::NewerVersion:
      return N_(
          "Die Aufnahme stammt von einer neueren Version des Spiels.\n"
          "The recording was made by a newer version of the game.");
    case plat::RecordingError::Cut:
      return N_(
          "Die Aufnahme ist unvollständig (abgeschnitten).\n"
          "The recording is incomplete (cut short).");
    case plat::RecordingError::Trailing:
      return N_(
          "Hinter dem Ende der Aufnahme stehen fremde Daten.\n"
          "The recording has extra data after its end.");
    case plat::RecordingError::Damaged:
      return N_("Die Aufnahme ist beschädigt.\nThe recording is damaged.");
  }
  return "";
}

const char* const RecordUnwritableText =
    N_("Die Aufnahme lässt sich dort nicht speichern.\n"
       "The recording cannot be saved there.");
const char* const RecordUnsavedText =
    N_("Die Aufnahme ließ sich nicht speichern.\n"
       "The recording could not be saved.");
const char* const ReplayAstrayText =
    N_("Die Wiedergabe weicht von der Aufnahme ab.\n"
       "The replay went another way than the recorded game.");
const char* const ReplayStoppedText =
    N_("Die Wiedergabe wurde abgebrochen.\nThe replay was stopped.");
const char* const ReplayDoneText =
    N_("Die Wiedergabe ist zu Ende, wie die Aufnahme.\n"
       "The replay ended as the recorded game did.");
