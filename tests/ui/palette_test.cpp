// The application palettes: the framework's 63 entries, the help window's
// eight and the two of checked answers after them, for each screen mode;
// and the high-contrast palette.
#include <cmath>
#include <string>

#include "gap_fill_app_fixture.h"
#include "tv/platform/cell_style.h"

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
  void show(Colours colours) {
    Preferences p;
    p.colours = colours;
    app().noColour = false;
    app().applyAccessibility(p);
    h.settle();
  }
  short saved = TProgram::appPalette;
};

// The framework's entries, but greyed menu items, plain and highlighted,
// which the framework's monochrome palette shows like the others.
std::string withGreyedItemsDim(std::string framework) {
  framework[3 - 1] = '\x78';
  framework[6 - 1] = '\x08';
  return framework;
}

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
    EXPECT_EQ(entries(c.mode, 1, 63),
              c.mode == apMonochrome ? withGreyedItemsDim(framework(c.mode)) : framework(c.mode));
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

// xterm's standard 16 colours in the DOS order of the attributes (black,
// blue, green, cyan, red, magenta, brown, light grey, then the bright ones).
constexpr unsigned kXtermColours[16] = {0x000000, 0x0000EE, 0x00CD00, 0x00CDCD, 0xCD0000, 0xCD00CD, 0xCDCD00, 0xE5E5E5,
                                        0x7F7F7F, 0x5C5CFF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Relative luminance as WCAG 2 defines it.
double luminance(unsigned rgb) {
  auto linear = [](unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

double contrast(uchar attr) {
  const double fg = luminance(kXtermColours[attr & 0x0F]);
  const double bg = luminance(kXtermColours[(attr >> 4) & 0x07]);
  return (std::max(fg, bg) + 0.05) / (std::min(fg, bg) + 0.05);
}

TEST(ContrastRatio, MatchesTheWcagFormula) {
  EXPECT_NEAR(contrast(0x0F), 21.0, 1e-9);  // white on black
  EXPECT_NEAR(contrast(0x00), 1.0, 1e-9);
  EXPECT_NEAR(contrast(0x17), 7.46, 0.01);  // light grey on blue
  EXPECT_NEAR(contrast(0x4F), 5.84, 0.01);  // white on red: not enough
}

// Every entry of the high-contrast palette is a text on a background: each
// stands out by at least 7:1, in every part of the program.
TEST_F(PaletteTest, HighContrastSetsEveryTextOffByAtLeastSevenToOne) {
  show(Colours::highContrast);
  const TPalette& p = app().getPalette();
  ASSERT_EQ(p.size(), 73);
  for (int i = 1; i <= p.size(); ++i) EXPECT_GE(contrast(p[i]), 7.0) << "entry " << i << " 0x" << std::hex << int{p[i]};
  // What has to be told apart still is: text, the answer being edited, right
  // and wrong; menu items, greyed ones and their hot keys.
  const std::string looks = std::string() + char(p[13]) + char(p[51]) + char(p[72]) + char(p[73]);
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << i << " and " << j;
  EXPECT_NE(p[2], p[3]);
  EXPECT_NE(p[2], p[4]);
  EXPECT_NE(p[5], p[6]);
  EXPECT_TRUE(TView::showMarkers) << "the focused item is marked too";
  EXPECT_EQ(h.attrAt(0, 0), p[2]) << "the menu bar is drawn in it";
  show(Colours::normal);
  EXPECT_EQ(h.attrAt(0, 0), 0x70);
  EXPECT_FALSE(TView::showMarkers);
}

// In monochrome nothing is told by colour alone: as a terminal without
// colours shows them, the greyed menu items, the answer being edited and
// the right and wrong marks each look different.
TEST_F(PaletteTest, MonochromeTellsEverythingApartWithoutColours) {
  show(Colours::monochrome);
  EXPECT_TRUE(h.driver().monochromeShown());
  EXPECT_EQ(TProgram::appPalette, apMonochrome);
  const TPalette& p = app().getPalette();
  auto look = [](uchar attr) {
    tvplatform::CellStyle s = tvplatform::styleOf(attr, tvplatform::ColorDepth::monochrome);
    return std::string(s.bold ? "b" : "") + (s.dim ? "d" : "") + (s.reverse ? "r" : "") + (s.underline ? "u" : "");
  };
  const struct {
    int one, other;
    const char* what;
  } pairs[] = {
      {2, 3, "a menu item and a greyed one"},
      {5, 6, "the highlighted item and a greyed one"},
      {2, 4, "a menu item and its hot key"},
      {13, 51, "the text and the answer being edited"},
      {13, 72, "the text and a right answer"},
      {13, 73, "the text and a wrong answer"},
      {72, 73, "a right answer and a wrong one"},
      {51, 72, "the answer being edited and a right one"},
      {51, 73, "the answer being edited and a wrong one"},
  };
  for (const auto& pair : pairs) EXPECT_NE(look(p[pair.one]), look(p[pair.other])) << pair.what;
  show(Colours::normal);
  EXPECT_FALSE(h.driver().monochromeShown());
  EXPECT_EQ(TProgram::appPalette, apColor);
}

}  // namespace
