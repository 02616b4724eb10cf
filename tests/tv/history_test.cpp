/*
 * Tests the per-id lists of past entries and the icon that offers them beside an input line. The
 * fixture links line and icon under id 7, and its tests type, leave the line or press the button,
 * then look at the stored list and the line's text. The list lives outside the dialog and outlasts
 * it, so the fixture clears it before and after each test.
 */
#include "tv/history.h"

#include <gtest/gtest.h>

#include "controls_app.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/history_list.h"

namespace {

TEST(HistoryListTest, KeepsTheMostRecentFirstWithoutDuplicatesPerId) {
  clearHistory();
  historyAdd(1, "one");
  historyAdd(1, "two");
  // Adding "one" again moves it to the front instead of storing it twice, and the empty string is
  // not stored, which leaves two entries.
  historyAdd(1, "one");
  historyAdd(1, "");
  historyAdd(2, "other");
  ASSERT_EQ(historyCount(1), 2);
  EXPECT_STREQ(historyStr(1, 0), "one");
  EXPECT_STREQ(historyStr(1, 1), "two");
  EXPECT_EQ(historyStr(1, 2), nullptr);
  EXPECT_EQ(historyCount(2), 1);
  for (int i = 0; i < historyLimit + 5; ++i) historyAdd(3, std::to_string(i).c_str());
  EXPECT_EQ(historyCount(3), historyLimit);
  clearHistory();
}

// An input line at screen (2, 3) with its history icon at column 22 and a
// button below; the line is focused.
class HistoryTest : public ControlsTest {
 protected:
  void SetUp() override {
    clearHistory();
    d = new TDialog(TRect(0, 0, 40, 14), "H");
    line = new TInputLine(TRect(2, 2, 22, 3), 30);
    d->insert(line);
    d->insert(new THistory(TRect(22, 2, 25, 3), line, 7));
    d->insert(new TButton(TRect(2, 10, 12, 12), "O~K~", cmOK, bfDefault));
    d->selectNext(false);
  }
  void TearDown() override { clearHistory(); }
  TDialog* d = nullptr;
  TInputLine* line = nullptr;
};

TEST_F(HistoryTest, TheIconIsDrawnBesideTheLine) {
  open(d);
  EXPECT_EQ(cells(22, 3, 3), "\xDE\x19\xDD");
  EXPECT_EQ(h.attrAt(23, 3), 0x20);
  EXPECT_EQ(h.attrAt(22, 3), 0x72);
}

TEST_F(HistoryTest, LeavingTheLineRecordsItAndDownOffersEarlierEntries) {
  open(d);
  h.type("first");
  h.press(kbTab);
  h.press(kbShiftTab);
  // Coming back selected the whole line, so this replaces "first" instead of extending it.
  h.type("second");
  h.press(kbTab);
  h.press(kbShiftTab);
  ASSERT_EQ(historyCount(7), 2);
  h.press(kbDown);
  EXPECT_TRUE(h.contains("second"));
  EXPECT_EQ(h.attrAt(2, 4), 0x2F);  // "first" is focused, one row below "second"
  h.press(kbEnter);
  EXPECT_STREQ(line->data, "first");
  EXPECT_TRUE(line->getState(sfFocused));
}

TEST_F(HistoryTest, EscOrAClickElsewhereLeavesTheLineAlone) {
  historyAdd(7, "old");
  open(d);
  h.type("new");
  h.click(23, 3);
  EXPECT_EQ(historyCount(7), 2);  // what the line held was recorded
  h.press(kbEsc);
  EXPECT_STREQ(line->data, "new");
  h.click(23, 3);
  h.click(35, 12);
  EXPECT_STREQ(line->data, "new");
  h.click(23, 3);
  // Lets time pass so that the click on the icon does not count towards the double click.
  h.advance(std::chrono::seconds(1));
  h.doubleClick(5, 4);  // the second row: "old"
  EXPECT_STREQ(line->data, "old");
}

TEST_F(HistoryTest, PressingAButtonRecordsTheLine) {
  execute(d);
  h.type("kept");
  // The line is recorded although no Tab moved the focus away first.
  h.press(kbEnter);
  EXPECT_EQ(result, cmOK);
  ASSERT_EQ(historyCount(7), 1);
  EXPECT_STREQ(historyStr(7, 0), "kept");
}

}  // namespace
