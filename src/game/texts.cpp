// The game's texts, in German, exactly as shown. The message box's buttons
// ("OK", "Abbrechen") are named by the platform (platform/msgbox.h).
#include "game/game.h"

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

// An error nothing else caught ends the game; its description follows.
const char* const FailText = "Ein unerwarteter Fehler beendet das Spiel:";
const char* const ReinstallText = "Bitte installiere das Spiel neu.";
const char* const ReloadText = "Bitte lade die Seite neu.";
