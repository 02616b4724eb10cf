// The application palettes: the framework's 63 entries, the help window's
// eight and the two of checked answers after them, for each screen mode.
#include <string>

#include "gap_fill_app_fixture.h"

namespace {

class PaletteTest : public GapFillAppTest {
 protected:
  ~PaletteTest() override { TProgram::appPalette = saved; }
  std::string entries(short mode, int from, int to) {
    TProgram::appPalette = mode;
    const TPalette& p = app().getPalette();
    std::string s;
    for (int i = from; i <= to; ++i) s += static_cast<char>(p[i]);
    return s;
  }
  std::string framework(short mode) {
    TProgram::appPalette = mode;
    const TPalette& p = app().TApplication::getPalette();
    std::string s;
    for (int i = 1; i <= 63; ++i) s += static_cast<char>(p[i]);
    return s;
  }
  short saved = TProgram::appPalette;
};

TEST_F(PaletteTest, EachModeExtendsTheFrameworksPaletteByTheHelpWindowAndMarkEntries) {
  struct Case {
    short mode;
    std::string help;
    std::string marks;  // answers checked right, wrong
  };
  const Case cases[] = {
      {apColor, "\x37\x3F\x3A\x13\x13\x30\x3E\x1E", "\x1A\x4F"},
      {apBlackWhite, "\x07\x0F\x07\x70\x70\x07\x0F\x70", "\x01\x70"},
      {apMonochrome, "\x07\x0F\x07\x70\x70\x07\x0F\x70", "\x01\x70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TProgram::appPalette = c.mode;
    EXPECT_EQ(app().getPalette().size(), 73);
    EXPECT_EQ(entries(c.mode, 1, 63), framework(c.mode));
    EXPECT_EQ(entries(c.mode, 64, 71), c.help);
    EXPECT_EQ(entries(c.mode, 72, 73), c.marks);
    // Right, wrong, the exercise text (13) and the answer being edited (51)
    // all look different.
    const std::string looks = entries(c.mode, 72, 73) + entries(c.mode, 13, 13) + entries(c.mode, 51, 51);
    for (size_t i = 0; i < looks.size(); ++i)
      for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << i << " and " << j;
  }
  // The modes differ, so each has a palette of its own.
  EXPECT_NE(entries(apColor, 1, 63), entries(apMonochrome, 1, 63));
}

TEST_F(PaletteTest, TheDesktopAndMenusUseTheColourEntries) {
  EXPECT_EQ(h.attrAt(0, 5), 0x71);  // desktop
  EXPECT_EQ(h.attrAt(0, 0), 0x70);  // menu bar
}

}  // namespace
