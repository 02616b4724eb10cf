// Compares a region of the screen with a picture of it: rows of text as the
// learner sees them and, where colours matter, a map with a letter for the
// colour of each cell. A picture shows at a glance what a column of
// single-cell checks with raw attribute numbers hides.
//
//   EXPECT_TRUE(showsPicture(h.driver(), {2, 3}, {
//       .text = {"He went to school."},
//       .colourMap = {"ttt rrrr tttttttt"},  // a blank is not checked
//       .colours = {{'t', textColour}, {'r', rightColour}},
//   }));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tv/platform/memory_driver.h"
#include "tv/rect.h"

struct ScreenPicture {
  // UTF-8, one character a cell; every row starts at the region's left.
  std::vector<std::string> text;
  // Empty, or one row per text row; a letter names the cell's colour in
  // `colours`, a blank leaves it unchecked.
  std::vector<std::string> colourMap = {};
  std::map<char, uint8_t> colours = {};
};

// On a difference the message shows the region as it is beside the picture,
// text and colours, row by row; colours without a letter show as '?'.
::testing::AssertionResult showsPicture(const tvplatform::MemoryDriver& screen, TPoint at,
                                        const ScreenPicture& picture);
