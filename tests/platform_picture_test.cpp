// The platforms' shared picture table and where a cell lands under the
// drawing state.
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw_state.h"
#include "platform/picture_table.h"

namespace {

using plat::DrawState;
using plat::PictureTable;

// Handles count up from 1 in the order pictures are added, and 0 means no picture. The refused
// empty add uses up no number, so the next picture still gets 1.
TEST(PictureTable, FindsOnlyCellsItHolds) {
  PictureTable t;
  EXPECT_EQ(t.Add({}, 4, 4), 0) << "a picture without cells is none";
  const plat::Image single = t.Add({7}, 10, 20);
  const plat::Image strip = t.Add({11, 12, 13}, 30, 40);
  ASSERT_EQ(single, 1);
  ASSERT_EQ(strip, 2);
  struct Case {
    plat::Image img;
    int frame;
    int cell;  // -1: nothing to draw
  };
  // The strip's three cells are frames 0 to 2, so 3 and -1 fall just outside; image 3 is one past
  // the last handle given out.
  const Case cases[] = {{single, 0, 7}, {strip, 0, 11},  {strip, 2, 13},
                        {strip, 3, -1}, {strip, -1, -1}, {single, 1, -1},
                        {0, 0, -1},     {-1, 0, -1},     {3, 0, -1}};
  for (const Case& c : cases) {
    const auto got = t.Cell(c.img, c.frame);
    SCOPED_TRACE(testing::Message()
                 << "image " << c.img << " frame " << c.frame);
    // An empty result is read as -1, which no cell here uses, so one comparison checks both
    // whether a cell was found and which one.
    EXPECT_EQ(got ? got->cell : -1, c.cell);
  }
  // The size given to Add is that of one cell, not of the whole strip.
  const auto cell = t.Cell(strip, 1);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->w, 30);
  EXPECT_EQ(cell->h, 40);
}

TEST(PictureTable, MidHandleMovesOnlyThatPicturesHandle) {
  PictureTable t;
  const plat::Image a = t.Add({1, 2}, 31, 40);
  const plat::Image b = t.Add({3}, 10, 10);
  // Half of 31 x 40 is 15.5 x 20: the odd width keeps its half pixel. The handles 0 and 9 name no
  // picture and must change nothing.
  t.MidHandle(a);
  t.MidHandle(0);
  t.MidHandle(9);
  // The handle belongs to the picture, so both of its frames must report it.
  for (int frame : {0, 1}) {
    const auto cell = t.Cell(a, frame);
    ASSERT_TRUE(cell);
    EXPECT_FLOAT_EQ(cell->hx, 15.5f);
    EXPECT_FLOAT_EQ(cell->hy, 20.0f);
  }
  const auto other = t.Cell(b, 0);
  ASSERT_TRUE(other);
  EXPECT_FLOAT_EQ(other->hx, 0.0f);
  EXPECT_FLOAT_EQ(other->hy, 0.0f);
}

TEST(DrawState, ColoursStayWithinAByte) {
  EXPECT_EQ(DrawState::Colour(-5, 128, 300), (DrawState::Rgb{0, 128, 255}));
}

// The handle lands on the point drawn at, whatever the scale or mirroring.
TEST(Placement, PutsTheHandleOnThePointAndCoversWhatItTouches) {
  struct Case {
    const char* what;
    float sx, sy, rot, x, y;
    // In the order x, y, w, h, cx, cy, flip_x, flip_y, whole, with cx and cy the handle measured
    // from the placed cell's corner. Mirrored across, it lies 20 - 5 = 15 from the left, so x is
    // 100 - 15 = 85.
    plat::Placement want;
    plat::Rect covered;
  };
  // A 20 x 10 cell, its handle at (5, 2).
  const Case cases[] = {
      {"own size on whole pixels",
       1,
       1,
       0,
       100,
       50,
       {95, 48, 20, 10, 5, 2, false, false, true},
       {95, 48, 20, 10}},
      {"off whole pixels: one more pixel all round",
       1,
       1,
       0,
       100.5f,
       50,
       {95.5f, 48, 20, 10, 5, 2, false, false, false},
       {94, 47, 23, 12}},
      {"doubled about the handle",
       2,
       2,
       0,
       100,
       50,
       {90, 46, 40, 20, 10, 4, false, false, false},
       {89, 45, 42, 22}},
      {"mirrored across: the handle mirrors too",
       -1,
       1,
       0,
       100,
       50,
       {85, 48, 20, 10, 15, 2, true, false, true},
       {85, 48, 20, 10}},
      {"turned a quarter about the handle",
       1,
       1,
       90,
       100,
       50,
       {95, 48, 20, 10, 5, 2, false, false, false},
       {91, 44, 12, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawState s;
    s.sx = c.sx, s.sy = c.sy, s.rot = c.rot;
    // The placement is the cell before turning, so the quarter turn keeps x = 95 and y = 48.
    const plat::Placement p = plat::Place(s, 20, 10, 5, 2, c.x, c.y);
    EXPECT_FLOAT_EQ(p.x, c.want.x);
    EXPECT_FLOAT_EQ(p.y, c.want.y);
    EXPECT_FLOAT_EQ(p.w, c.want.w);
    EXPECT_FLOAT_EQ(p.h, c.want.h);
    EXPECT_FLOAT_EQ(p.cx, c.want.cx);
    EXPECT_FLOAT_EQ(p.cy, c.want.cy);
    EXPECT_EQ(p.flip_x, c.want.flip_x);
    EXPECT_EQ(p.flip_y, c.want.flip_y);
    EXPECT_EQ(p.whole, c.want.whole);
    // Only here does the turn count: the cell then spans 92 to 102 across and 45 to 65 down, and
    // one pixel more on each side gives {91, 44, 12, 22}. A whole placement gets no such margin.
    const plat::Rect r = plat::Covered(p, c.rot);
    EXPECT_EQ(r.x, c.covered.x);
    EXPECT_EQ(r.y, c.covered.y);
    EXPECT_EQ(r.w, c.covered.w);
    EXPECT_EQ(r.h, c.covered.h);
  }
}

}  // namespace
