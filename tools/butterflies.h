// The butterfly species: their animation strips and icons.
#pragma once

#include "canvas.h"
#include "layout.h"

namespace gen {

constexpr int kSpecies = layout::SpeciesCnt;
constexpr int kCells = layout::CellCnt;
constexpr int kCellW = layout::CellW;
constexpr int kCellH = layout::CellH;
constexpr int kIconW = 56;
constexpr int kIconH = 22;

// Paints species n with its body at the current origin, head up, the wings
// folded up by `fold_deg` (0 = fully spread, seen from above).
void PaintButterfly(cairo_t* cr, int n, double fold_deg);

// The strip's cells in one row; cell i folds the wings a little further.
Surface PaintStrip(int n);

// A small badge with the species' spread wings, 56 x 22.
Surface PaintIcon(int n);

}  // namespace gen
