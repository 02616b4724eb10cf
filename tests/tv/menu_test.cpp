#include <gtest/gtest.h>

#include "test_app.h"

namespace {

using MenuTest = AppTest;

// The File menu box: items start in column 3, the first on row 2.
constexpr int kItemX = 3;
constexpr int kOpenRow = 2, kDisabledRow = 3, kExitRow = 5;

TEST_F(MenuTest, AltHotKeyOpensTheMenuAndEscClosesIt) {
  EXPECT_FALSE(h.contains("Open Book..."));
  h.press(kbAltF);
  EXPECT_TRUE(h.contains("Open Book...  F3"));
  EXPECT_TRUE(h.contains("Exit       Alt+X"));
  EXPECT_EQ(h.line(4).rfind(" \u251C\u2500\u2500", 0), 0u);  // the separator line
  h.press(kbEsc);
  EXPECT_FALSE(h.contains("Open Book..."));
  EXPECT_TRUE(app().commands.empty());
}

TEST_F(MenuTest, EnterChoosesTheHighlightedItem) {
  h.press(kbAltF);
  h.press(kbEnter);
  EXPECT_EQ(app().commands, std::vector<ushort>{cmTestOpen});
  EXPECT_FALSE(h.contains("Open Book..."));
}

TEST_F(MenuTest, ArrowsMoveOverSeparatorsAndAcrossMenus) {
  h.press(kbF10);  // the bar is active, nothing open yet
  EXPECT_FALSE(h.contains("Open Book..."));
  EXPECT_EQ(h.attrAt(2, 0), 0x24);  // 'F' of File, selected shortcut
  h.press(kbDown);
  EXPECT_TRUE(h.contains("Open Book..."));
  h.press(kbUp);  // wraps round to Exit
  EXPECT_EQ(h.attrAt(kItemX, kExitRow), 0x20);
  h.press(kbUp);  // over the separator to Disabled
  EXPECT_EQ(h.attrAt(kItemX + 1, kDisabledRow), 0x28);
  h.press(kbRight);  // the Window menu
  EXPECT_TRUE(h.contains("Cascade"));
  EXPECT_FALSE(h.contains("Open Book..."));
  h.press(kbEsc);
  EXPECT_FALSE(h.contains("Cascade"));
}

TEST_F(MenuTest, HotKeyLetterInsideAMenuChooses) {
  h.press(kbAltF);
  h.type("x");
  EXPECT_TRUE(h.finished());  // Exit sent cmQuit
}

TEST_F(MenuTest, DisabledItemsAreGreyAndRefused) {
  h.press(kbAltF);
  EXPECT_EQ(h.attrAt(kItemX, kDisabledRow), 0x78);
  EXPECT_EQ(h.attrAt(kItemX, kOpenRow), 0x24);      // the current item's hot key 'O'
  EXPECT_EQ(h.attrAt(kItemX + 1, kOpenRow), 0x20);  // and its text, selected
  EXPECT_EQ(h.attrAt(kItemX, kExitRow), 0x70);      // normal
  EXPECT_EQ(h.attrAt(kItemX + 1, kExitRow), 0x74);  // its hot key 'x'
  h.press(kbDown);
  EXPECT_EQ(h.attrAt(kItemX, kDisabledRow), 0x28);  // selected but disabled
  h.press(kbEnter);
  h.type("d");
  EXPECT_TRUE(h.contains("Open Book..."));  // still open
  EXPECT_TRUE(app().commands.empty());
  h.press(kbEsc);

  TView::enableCommand(cmTestDisabled);
  h.settle();       // the command-set broadcast updates the menu
  h.press(kbAltF);  // reopens on the item chosen last
  EXPECT_EQ(h.attrAt(kItemX + 1, kDisabledRow), 0x20);
  h.press(kbEnter);
  EXPECT_EQ(app().commands, std::vector<ushort>{cmTestDisabled});
}

TEST_F(MenuTest, AcceleratorKeysWorkWithoutOpeningAMenu) {
  h.press(kbF3);
  EXPECT_EQ(app().commands, std::vector<ushort>{cmTestOpen});
  EXPECT_FALSE(h.contains("Open Book..."));
}

TEST_F(MenuTest, MouseOpensTracksAndChooses) {
  h.click(2, 0);  // "File"
  EXPECT_TRUE(h.contains("Open Book..."));
  h.click(kItemX + 2, kOpenRow);
  EXPECT_EQ(app().commands, std::vector<ushort>{cmTestOpen});
  EXPECT_FALSE(h.contains("Open Book..."));

  // Press on the bar, drag down the menu and release on an item.
  h.mouseDown(2, 0);
  h.mouseMove(9, 0);  // over "Window": its menu replaces File's
  EXPECT_TRUE(h.contains("Cascade"));
  const auto cascade = h.find("Cascade");
  ASSERT_TRUE(cascade);
  h.mouseMove(cascade->x, cascade->y);
  h.mouseUp(cascade->x, cascade->y);
  EXPECT_EQ(app().commands.size(), 1u);  // cmCascade is handled by the application
  EXPECT_FALSE(h.contains("Cascade"));
}

TEST_F(MenuTest, NestedSubmenusOpenBesideTheirItem) {
  h.press(kbAltW);
  h.type("m");
  const auto deep = h.find("Deep item");
  ASSERT_TRUE(deep);
  const auto more = h.find("More");
  ASSERT_TRUE(more);
  EXPECT_GT(deep->y, more->y);                                   // below its item
  EXPECT_NE(h.line(more->y).find("\u25BA"), std::string::npos);  // the submenu marker
  h.press(kbEsc);                                                // closes the nested box only
  EXPECT_FALSE(h.contains("Deep item"));
  EXPECT_TRUE(h.contains("Cascade"));
  h.type("m");
  h.type("d");
  EXPECT_EQ(app().commands, std::vector<ushort>{cmTestOpen});
  EXPECT_FALSE(h.contains("Cascade"));
}

TEST_F(MenuTest, ClickOutsideClosesTheMenu) {
  h.click(2, 0);
  h.click(60, 15);
  EXPECT_FALSE(h.contains("Open Book..."));
  EXPECT_TRUE(app().commands.empty());
}

TEST_F(MenuTest, StatusLineFollowsTheHelpContextOfMenuItems) {
  EXPECT_TRUE(h.contains("Alt-X Exit"));
  h.press(kbAltF);
  // Item help contexts lie in the menu range: only "F1 Help" is shown.
  EXPECT_FALSE(h.contains("Alt-X Exit"));
  EXPECT_TRUE(h.line(24).find("F1 Help") != std::string::npos);
  h.press(kbEsc);
  EXPECT_TRUE(h.contains("Alt-X Exit"));
}

}  // namespace

namespace {

TEST(EmptyMenuBar, IgnoresClicksAndF10) {
  // The program's own default menu bar has no menu at all.
  UiHarness h([] { return new TApplication; });
  h.click(3, 0);
  h.press(kbF10);
  h.press(kbAltF);
  EXPECT_FALSE(h.finished());
  h.press(kbAltX);
  EXPECT_TRUE(h.finished());
}

}  // namespace

namespace {

// The cursor, hidden, stands on the first letter of the highlighted item:
// in the bar, in a box, on a greyed item, in a submenu, and back at the
// desktop when the menu closes.
TEST_F(MenuTest, TheCursorStandsOnTheHighlightedItem) {
  struct Step {
    ushort key;
    const char* item;  // whose first letter has the cursor
  };
  const Step steps[] = {
      {kbF10, "File"},   {kbDown, "Open Book..."}, {kbDown, "Disabled"},   {kbDown, "Exit"},
      {kbRight, "Tile"}, {kbEnd, "More"},          {kbEnter, "Deep item"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.item);
    h.press(s.key);
    const auto at = h.find(s.item);
    ASSERT_TRUE(at);
    EXPECT_EQ(h.cursor(), *at);
    EXPECT_FALSE(h.cursorVisible());
  }
  h.press(kbEsc);
  h.press(kbEsc);
  h.press(kbEsc);
  EXPECT_FALSE(h.contains("Tile"));
  EXPECT_EQ(h.cursor(), (TPoint{0, 1})) << "the empty desktop's corner";
}

}  // namespace
