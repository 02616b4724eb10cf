// The menu bar: its titles, the items of each menu with their key labels,
// and the keys that open the menus.
#include <string>
#include <utility>
#include <vector>

#include "gap_fill_app_fixture.h"

namespace {

using MenuBarTest = GapFillAppTest;

struct MenuCase {
  ushort key;
  std::vector<std::pair<std::string, std::string>> items;  // text without '~', key label
};

const std::vector<MenuCase> kMenus = {
    {kbAltF, {{"Open Book...", ""}, {"Close Book", ""}, {"Change Dir...", ""}, {"Exit", "Alt+X"}, {"About...", ""}}},
    {kbAltM, {{"Mark all", "Alt+A"}, {"Mark current", "Alt+C"}, {"Clear marks", ""}}},
    {kbAltO, {{"Gap Fill...", ""}, {"Multi Choice...", ""}, {"Transform...", ""}, {"Screen", ""}}},
    {kbAltW,
     {{"Size/Move", "Ctrl+F5"},
      {"Zoom", "F5"},
      {"Cascade", ""},
      {"Tile", ""},
      {"Next", "F6"},
      {"Previous", "Shift+F6"},
      {"Close", "Alt+F3"},
      {"Close all", ""}}},
    {kbAltH, {{"Help on help", ""}, {"How to...?", ""}, {"Index", "Shift+F1"}, {"Previous", "Alt+F1"}}},
};

TEST_F(MenuBarTest, ShowsTheFiveMenuTitles) {
  EXPECT_EQ(h.line(0).substr(0, 36), "  File  Mark  Options  Window  Help ");
}

TEST_F(MenuBarTest, EachAltKeyOpensItsMenuWithItsItemsInOrder) {
  for (const MenuCase& menu : kMenus) {
    h.press(menu.key);
    int lastRow = 0;
    for (const auto& [text, label] : menu.items) {
      SCOPED_TRACE(text);
      // Search below the previous item, so items of the same name in one
      // menu (none) or in the bar do not confuse the order.
      std::optional<TPoint> at;
      for (int y = lastRow + 1; y < 24 && !at; ++y) {
        const std::string row = h.line(y);
        const size_t x = row.find(" " + text + " ");
        if (x != std::string::npos) at = TPoint{static_cast<int>(x), y};
      }
      ASSERT_TRUE(at);
      lastRow = at->y;
      if (!label.empty()) {
        EXPECT_NE(h.line(at->y).find(label), std::string::npos);
      }
    }
    h.press(kbEsc);
  }
}

TEST_F(MenuBarTest, SeparatorsSplitTheFileMenuInThree) {
  h.press(kbAltF);
  const auto results = h.find("Save results...");
  const auto exit = h.find("Exit");
  ASSERT_TRUE(results && exit);
  // Open Book, Close Book, Save results, separator, Change Dir, Exit,
  // separator, About.
  EXPECT_EQ(h.charAt(results->x - 2, results->y + 1), 0xC3);
  EXPECT_EQ(h.charAt(exit->x - 2, exit->y + 1), 0xC3);
}

TEST_F(MenuBarTest, F10OpensTheMenuBarAndAltXQuits) {
  h.press(kbF10);
  h.press(kbEnter);
  EXPECT_TRUE(h.contains("Open Book..."));
  h.press(kbEsc);
  h.press(kbEsc);
  h.press(kbAltX);
  EXPECT_TRUE(h.finished());
}

TEST_F(MenuBarTest, MenusCarryTheirHelpContexts) {
  // The status line shows the menu definition (no Alt-X item) while a menu
  // item is chosen, since every menu context lies in 2015..2087.
  h.press(kbAltW);
  EXPECT_EQ(statusLine().find("Alt-X"), std::string::npos);
  EXPECT_NE(statusLine().find("F1 Help"), std::string::npos);
}

// Records the commands that reach it as the focused window.
class TCommandRecorder : public TStandInWindow {
 public:
  using TStandInWindow::TStandInWindow;
  void handleEvent(TEvent& e) override {
    if (e.what == evCommand &&
        (e.message.command == cmMarkAll || e.message.command == cmMarkCurrent || e.message.command == cmClearMarks)) {
      commands.push_back(e.message.command);
      clearEvent(e);
    }
    TStandInWindow::handleEvent(e);
  }
  std::vector<ushort> commands;
};

TEST_F(MenuBarTest, MarkAcceleratorsReachTheWindowOnlyWhileWindowCommandsAreEnabled) {
  auto* recorder = new TCommandRecorder(TRect(0, 0, 30, 8));
  recorder->number = 0;  // unnumbered: the window commands stay disabled
  desk().insert(recorder);
  h.settle();
  h.press(kbAltA);
  h.press(kbAltC);
  EXPECT_TRUE(recorder->commands.empty());

  auto* numbered = new TCommandRecorder(TRect(0, 0, 30, 8));
  post(evCommand, cmInsertWindow, numbered);
  h.press(kbAltA);
  h.press(kbAltC);
  h.press(kbAltM);
  h.type("l");  // Mark / Clear marks
  EXPECT_EQ(numbered->commands, (std::vector<ushort>{cmMarkAll, cmMarkCurrent, cmClearMarks}));
}

}  // namespace
