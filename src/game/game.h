// The game flow: start-up, the frame loop, the rules of a click, the
// targets with their panel, and the help screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "assets.h"
#include "layout.h"
#include "platform/platform.h"

namespace plat {
enum class RecordingError;
}

// Pictures and sounds held by the main program for its whole run.
extern plat::Image NetImg, BckgImg, PanelImg;
extern plat::Sound SndHit, SndWHit, SndCatched, SndDouble;
extern std::array<int, 2> Shake;
// The collection has two spare entries beyond the targets; only the first
// TargetCnt are ever used, entry j holding target j once caught, else -1.
constexpr int CollSize = layout::TargetCnt + 2;
extern std::array<int, layout::TargetCnt> TarList;
extern std::array<int, CollSize> Coll;
extern int CollCnt;

// Start-up: everything up to the frame loop. False when the game cannot run
// (no window, or pictures missing); the reason has been told to the player.
bool StartUp();
// One pass of the frame loop; false when the loop ends.
bool Frame();
// Start-up, the frame loop and the end handler; the process exit code.
int GameMain();
int StopMusic();
// Tells the player of an error that nothing else caught; call it inside a
// catch block. Shown in a box through `p`, or on stderr without a platform.
// Returns the process exit code, 1.
int ReportUncaught(plat::Platform* p);

// The size of a new swarm: an even number of slots, 2 up to all of them.
int NewSwarmSize();
// Where a press is judged: where it landed, or for a finger's press (a
// reach above 0, never taken below the net's own) at the rest point of the
// nearest resting butterfly within that reach, when there is one and no
// other rests less than `tie` pixels farther. The click's rules then apply
// there as to any click.
std::array<int, 2> AimOfPress(int x, int y, int reach, int tie = 0);
void HandleClick(int x, int y);
std::array<int, layout::TargetCnt> PickTargets();
void DrawPanel();
// The congratulation: false when the player declines a new game.
bool Congratulate();
void RestartGame();
void ShowHelp();

// The texts the player reads, and how the boxes that show them look.
extern const char* const TitleText;
plat::BoxLook GameBoxLook(std::string_view lang);
// Shows a box (Notify, Confirm) in the look of the player's language.
void Tell(const std::string& text);
bool Ask(const std::string& text);
extern const char* const MsgTexts[5];
extern const char* const CongratText;
extern const char* const HelpLines[6];
extern const char* const FailText;
// What to do about missing pictures: on the desktop and in a web page.
extern const char* const ReinstallText;
extern const char* const ReloadText;
// The start of the list of missing pictures.
extern const char* const MissingPicturesText;
// Why a file cannot be replayed; what became of a recording or a replay.
const char* RecordingErrorText(plat::RecordingError error);
extern const char* const RecordUnwritableText;
extern const char* const RecordUnsavedText;
extern const char* const ReplayAstrayText;
// How a replay in the page's test mode ended: stopped early, or as recorded.
extern const char* const ReplayStoppedText;
extern const char* const ReplayDoneText;
