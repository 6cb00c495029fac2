// The game's texts, in German, exactly as shown, and the look of the boxes
// that show them. The command line's own texts are in command_line.cpp.
#include "game/game.h"
#include "platform/recording.h"

// The game's name: the window's title and the message boxes' caption.
const char* const TitleText = "Wingmere-2";

// The message boxes: the caption, the buttons' labels and the colours of the
// garden shed, cream panels framed in brown wood.
plat::BoxLook GameBoxLook() {
  plat::BoxLook look{TitleText, "OK", "Abbrechen", {}};
  look.colours = {{0, 0, 0, 80},   {70, 42, 24},    {118, 72, 40},
                  {250, 240, 214}, {246, 240, 222}, {40, 30, 20},
                  {128, 96, 62},   {232, 221, 194}, {243, 235, 212},
                  {210, 194, 160}};
  return look;
}

// The click's messages, by index into MsgTexts.
const char* const MsgTexts[5] = {
    // [0] the glass pane struck with butterflies in the collection
    "Du Vandale! Einfach auf die Scheibe hauen!\n"
    "Zur Strafe wird dir ein Schmetterling deiner\n"
    "Sammlung weggenommen!",
    // [1] the glass pane struck with an empty collection
    "Du Vandale! Einfach auf die Scheibe hauen!\n"
    "Hättest du bereits Schmetterlinge gesammelt,\n"
    "würden dir jetzt zur Strafe einer weggenommen!",
    // [2] a species already collected
    "Diese Schmetterlingsart hast du schon gefangen!\n"
    "Zur Strafe wird dir ein Schmetterling deiner\n"
    "Sammlung weggenommen!",
    // [3] not a target, with butterflies in the collection
    "Diese Schmetterlingsart sollst du gar nicht fangen!\n"
    "Zur Strafe wird dir ein Schmetterling deiner\n"
    "Sammlung weggenommen!",
    // [4] not a target, with an empty collection
    "Diese Schmetterlingsart sollst du gar nicht fangen!\n"
    "Wenn du bereits einen Schmetterling gefangen hättest,\n"
    "würde er dir jetzt zur Strafe wieder weggenommen!",
};

const char* const CongratText =
    "Gratulation! Du hast deine Sammlung aus\n"
    "den gesuchten 10 Schmetterlingsarten\n"
    "nun komplett! Das Spiel ist beendet!\n"
    "Willst du es gleich noch einmal spielen?";

const char* const HelpLines[6] = {
    "Merke dir die Schmetterlingsarten genau:",
    "Fortsetzen mit beliebiger Taste!",
    "Fange dann jene 10 Schmetterlingsarten",
    "die am rechten Rand aufgelistet sind!",
    "Mit beliebiger Taste kommst du jederzeit",
    "wieder hierher zur Hilfe.",
};

const char* const MissingPicturesText =
    "Wingmere-2 kann nicht starten, denn diese Bilder fehlen\n"
    "oder sind beschädigt:\n";

// An error nothing else caught ends the game; its description follows.
const char* const FailText = "Ein unerwarteter Fehler beendet das Spiel:";
const char* const ReinstallText = "Bitte installiere das Spiel neu.";
const char* const ReloadText = "Bitte lade die Seite neu.";

// Recording and replaying, told on the terminal in German and in English,
// one line each.
std::string RecordingErrorText(plat::RecordingError error) {
  switch (error) {
    case plat::RecordingError::None:
      return "";
    case plat::RecordingError::Missing:
      return "Die Aufnahme gibt es nicht.\nThe recording does not exist.";
    case plat::RecordingError::Folder:
      return "Das ist ein Ordner, keine Aufnahme.\n"
             "That is a folder, not a recording.";
    case plat::RecordingError::Unreadable:
      return "Die Aufnahme lässt sich nicht lesen.\n"
             "The recording cannot be read.";
    case plat::RecordingError::Empty:
      return "Die Aufnahme ist leer.\nThe recording is empty.";
    case plat::RecordingError::TooLarge:
      return "Die Datei ist zu groß für eine Aufnahme.\n"
             "The file is too large for a recording.";
    case plat::RecordingError::NotRecording:
      return "Die Datei ist keine Aufnahme von Wingmere-2.\n"
             "The file is not a Wingmere-2 recording.";
    case plat::RecordingError::NewerVersion:
      return "Die Aufnahme stammt von einer neueren Version des Spiels.\n"
             "The recording was made by a newer version of the game.";
    case plat::RecordingError::Cut:
      return "Die Aufnahme ist unvollständig (abgeschnitten).\n"
             "The recording is incomplete (cut short).";
    case plat::RecordingError::Trailing:
      return "Hinter dem Ende der Aufnahme stehen fremde Daten.\n"
             "The recording has extra data after its end.";
    case plat::RecordingError::Damaged:
      return "Die Aufnahme ist beschädigt.\nThe recording is damaged.";
  }
  return "";
}

const char* const RecordUnwritableText =
    "Die Aufnahme lässt sich dort nicht speichern.\n"
    "The recording cannot be saved there.";
const char* const RecordUnsavedText =
    "Die Aufnahme ließ sich nicht speichern.\n"
    "The recording could not be saved.";
const char* const ReplayAstrayText =
    "Die Wiedergabe weicht von der Aufnahme ab.\n"
    "The replay went another way than the recorded game.";
const char* const ReplayStoppedText =
    "Die Wiedergabe wurde abgebrochen.\nThe replay was stopped.";
const char* const ReplayDoneText =
    "Die Wiedergabe ist zu Ende, wie die Aufnahme.\n"
    "The replay ended as the recorded game did.";
