// The application palettes: the framework's 63 entries and the help
// window's eight after them, for each screen mode.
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

TEST_F(PaletteTest, EachModeExtendsTheFrameworksPaletteByTheHelpWindowEntries) {
  struct Case {
    short mode;
    std::string help;
  };
  const Case cases[] = {
      {apColor, "\x37\x3F\x3A\x13\x13\x30\x3E\x1E"},
      {apBlackWhite, "\x07\x0F\x07\x70\x70\x07\x0F\x70"},
      {apMonochrome, "\x07\x0F\x07\x70\x70\x07\x0F\x70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TProgram::appPalette = c.mode;
    EXPECT_EQ(app().getPalette().size(), 71);
    EXPECT_EQ(entries(c.mode, 1, 63), framework(c.mode));
    EXPECT_EQ(entries(c.mode, 64, 71), c.help);
  }
  // The modes differ, so each has a palette of its own.
  EXPECT_NE(entries(apColor, 1, 63), entries(apMonochrome, 1, 63));
}

TEST_F(PaletteTest, TheDesktopAndMenusUseTheColourEntries) {
  EXPECT_EQ(h.attrAt(0, 5), 0x71);  // desktop
  EXPECT_EQ(h.attrAt(0, 0), 0x70);  // menu bar
}

}  // namespace
