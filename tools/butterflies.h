// The thirteen butterfly species: their animation strips and icons.
#pragma once

#include "canvas.h"

namespace gen {

constexpr int kSpecies = 13;
constexpr int kCells = 12;
constexpr int kCellW = 60;
constexpr int kCellH = 70;
constexpr int kIconW = 56;
constexpr int kIconH = 22;

// Paints species n with its body at the current origin, head up, the wings
// folded up by `fold_deg` (0 = fully spread, seen from above).
void PaintButterfly(cairo_t* cr, int n, double fold_deg);

// 12 cells of 60 x 70 in one row; cell i folds the wings a little further.
Surface PaintStrip(int n);

// A small badge with the species' spread wings, 56 x 22.
Surface PaintIcon(int n);

}  // namespace gen
