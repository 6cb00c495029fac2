// Where things are and how many there are: the canvas, the playfield, the
// glass pane, the collection panel, the butterfly strips. The game, the
// picture generator and the tests all read these, so moving the pane or
// resizing a cell is one edit here. No includes: the generator builds
// without the game.
#pragma once

namespace layout {

// The window's canvas: the playfield, and the collection panel right of it.
inline constexpr int CanvasW = 863;
inline constexpr int CanvasH = 600;
inline constexpr int FieldW = 800;
inline constexpr int FieldH = 600;

// A fast mouse shakes the background by up to this many pixels each way, so
// the background picture is this much larger than the playfield.
inline constexpr int ShakeMax = 8;

// The glass pane is the open rectangle GlassX0 < x < GlassX1,
// GlassY0 < y < GlassY1: its four edges are outside.
inline constexpr int GlassX0 = 252;
inline constexpr int GlassX1 = 552;
inline constexpr int GlassY0 = 140;
inline constexpr int GlassY1 = 430;

constexpr bool OnGlass(int x, int y) {
  return x > GlassX0 && x < GlassX1 && y > GlassY0 && y < GlassY1;
}

// The species; every game asks for ten of them, one panel row each.
inline constexpr int SpeciesCnt = 13;
inline constexpr int TargetCnt = 10;

// The help screen shows species n at (HelpX0 + HelpDx * column, HelpY0 +
// HelpDy * row), n = row * HelpColCnt + column, its icon under it.
inline constexpr int HelpColCnt = 7;
inline constexpr int HelpX0 = 100;
inline constexpr int HelpDx = 100;
inline constexpr int HelpY0 = 150;
inline constexpr int HelpDy = 140;
// A stroke of the net catches a resting butterfly less than NetReach
// pixels from the click.
inline constexpr int NetReach = 16;
// A child's finger lands a few millimetres from where it aims: its press is
// judged at the nearest resting butterfly within FingerReachTenthMm tenths
// of a millimetre of the glass, never less than the net's own reach, unless
// another rests less than FingerTieTenthMm farther: a tap that near to
// two is judged where it landed, since a wrong butterfly costs a child a
// catch and a miss costs nothing. A mouse's press keeps the net's reach.
inline constexpr int FingerReachTenthMm = 60;
inline constexpr int FingerTieTenthMm = 12;
// A page knows CSS pixels, not millimetres: phones and tablets lay a page out
// at about TouchCssPerInch CSS pixels an inch (Android's CSS pixel is its
// density-independent pixel, a 160th of an inch; an iPhone's or an iPad
// mini's point is a 163rd).
inline constexpr int TouchCssPerInch = 160;
// A display that does not tell its size is taken at CSS's 96 pixels an inch.
inline constexpr int UnknownDisplayDpi = 96;

// A finger's reach (or another length of `tenth_mm`) in pixels of a screen
// of `px_per_inch`, unrounded.
constexpr double FingerReachPx(double px_per_inch,
                               int tenth_mm = FingerReachTenthMm) {
  return tenth_mm * px_per_inch / 254.0;
}

// `tenth_mm` in canvas pixels on a page whose canvas is shown `shown_css_w`
// CSS pixels wide (none: as CSS pixels), rounded up, as input.js reckons it.
constexpr int PagePx(int tenth_mm, double shown_css_w) {
  const double css = FingerReachPx(TouchCssPerInch, tenth_mm);
  const double px = shown_css_w > 0 ? css * CanvasW / shown_css_w : css;
  const int whole = static_cast<int>(px);
  return whole < px ? whole + 1 : whole;
}

// A species' icon stands this far under its picture.
inline constexpr int HelpIconBelow = 40;
// The help screen's six lines of text: their left edge and their tops, drawn
// at HelpTextScale, so 8 x 16 glyphs become 16 x 32. Every line of every
// language must end by HelpTextRight, inside the playfield.
inline constexpr int HelpTextX = 50;
inline constexpr int HelpTextRows[6] = {40, 400, 440, 480, 520, 560};
inline constexpr int HelpTextScale = 2;
inline constexpr int HelpTextRight = 800;

// The panel picture fills the strip right of the playfield. Row i shows the
// wanted species' icon centred at (PanelIconX, PanelIconY + i * PanelRowH),
// and the butterfly once caught PanelCaughtAbove pixels higher.
inline constexpr int PanelX = FieldW;
inline constexpr int PanelW = CanvasW - FieldW;
inline constexpr int PanelIconX = 832;
inline constexpr int PanelIconY = 50;
inline constexpr int PanelRowH = 60;
inline constexpr int PanelCaughtAbove = 28;

// A species' strip: CellCnt cells of CellW x CellH in one row, from spread
// wings (cell 0) to nearly closed (the last cell).
inline constexpr int CellW = 60;
inline constexpr int CellH = 70;
inline constexpr int CellCnt = 12;

}  // namespace layout
