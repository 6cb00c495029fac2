// The generator's painter: every species the game has is painted, and a
// number past them is an error rather than some other species' look.
#include <gtest/gtest.h>

#include <stdexcept>

#include "butterflies.h"

namespace {

TEST(Painter, EverySpeciesHasAStripAndABadge) {
  for (int n = 0; n < gen::kSpecies; ++n) {
    const gen::Surface strip = gen::PaintStrip(n);
    const gen::Surface badge = gen::PaintIcon(n);
    ASSERT_TRUE(strip && badge) << "species " << n;
    EXPECT_EQ(cairo_image_surface_get_width(strip.get()),
              gen::kCells * gen::kCellW);
    EXPECT_EQ(cairo_image_surface_get_width(badge.get()), gen::kIconW);
  }
}

TEST(Painter, ASpeciesPastTheTableIsAnError) {
  for (const int n : {-1, gen::kSpecies, gen::kSpecies + 7}) {
    EXPECT_THROW(gen::PaintStrip(n), std::out_of_range) << "species " << n;
    EXPECT_THROW(gen::PaintIcon(n), std::out_of_range) << "species " << n;
  }
}

}  // namespace
