// The number input line: what it accepts, the range check when it loses the
// focus or its dialog is accepted, and where the range message appears.
#include <cstdint>
#include <string>

#include "gap_fill_app_fixture.h"
#include "tv/button.h"
#include "views/int_input_line.h"
#include "views/m_dialog.h"

namespace {

class IntInputLineTest : public GapFillAppTest {
 protected:
  // A dialog at `origin` on the desktop holding the number line (range 0 to
  // 60, at (5, 2) in the dialog), a second line behind it and an OK button,
  // executed modally.
  void runDialog(TPoint origin = {10, 2}) {
    runInApp([this, origin] {
      dialog = new TMDialog(TRect(origin.x, origin.y, origin.x + 30, origin.y + 9), "Numbers");
      number = new TIntInputLine(TRect(5, 2, 10, 3), 3, 0, 60);
      other = new TInputLine(TRect(5, 4, 20, 5), 10);
      dialog->insert(number);
      dialog->insert(other);
      dialog->insert(new TButton(TRect(5, 6, 15, 8), "~O~K", cmOK, bfDefault));
      number->select();
      result = desk().execView(dialog);
      TObject::destroy(dialog);
      dialog = nullptr;
    });
  }
  std::string text() const { return number->data; }
  // The box wraps "Value must be between 0 and 60" onto two lines.
  void expectRangeMessage() {
    EXPECT_TRUE(h.contains("Value must be between 0"));
    EXPECT_TRUE(h.contains("and 60"));
  }

  TMDialog* dialog = nullptr;
  TIntInputLine* number = nullptr;
  TInputLine* other = nullptr;
  ushort result = 0;
};

TEST_F(IntInputLineTest, OnlyDigitsSignsAndBlanksAreAccepted) {
  runDialog();
  h.type("abc");
  EXPECT_EQ(text(), "");
  h.type("12a");
  EXPECT_EQ(text(), "12");
  h.press(kbBack);  // control keys still edit
  h.press(kbLeft);
  h.type("-");
  EXPECT_EQ(text(), "-1");
}

TEST_F(IntInputLineTest, DataIsA32BitNumberAndAnEmptyTextCountsAsZero) {
  runDialog();
  int32_t value = -5;
  number->getData(&value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(number->dataSize(), 4);
  value = 42;
  number->setData(&value);
  EXPECT_EQ(text(), "42");
  value = 61;  // outside the range: the text stays
  number->setData(&value);
  EXPECT_EQ(text(), "42");
}

TEST_F(IntInputLineTest, LeavingWithANumberAboveTheRangeSetsTheBoundAndExplains) {
  runDialog();
  h.type("75");
  h.press(kbTab);
  EXPECT_EQ(text(), "60");
  expectRangeMessage();
  h.press(kbEnter);
  EXPECT_FALSE(h.contains("Value must be between"));
  EXPECT_EQ(dialog->current, number);
  EXPECT_FALSE(number->options & ofPreProcess);
}

TEST_F(IntInputLineTest, ANumberBelowTheRangeBecomesTheLowerBound) {
  runDialog();
  h.type("-7");
  h.press(kbTab);
  EXPECT_EQ(text(), "0");
  expectRangeMessage();
}

TEST_F(IntInputLineTest, OKWithANumberOutOfRangeKeepsTheDialogOpen) {
  runDialog();
  h.type("75");
  h.press(kbEnter);
  EXPECT_EQ(text(), "60");
  expectRangeMessage();
  h.press(kbEnter);
  EXPECT_NE(dialog, nullptr);
  h.press(kbEnter);  // now in range: the dialog ends
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(result, cmOK);
}

TEST_F(IntInputLineTest, AValueInRangeLeavesQuietly) {
  runDialog();
  h.type("30");
  h.press(kbTab);
  EXPECT_EQ(text(), "30");
  EXPECT_EQ(dialog->current, other);
  EXPECT_FALSE(h.contains("Value must be"));
}

struct PlacementCase {
  TPoint dialogOrigin;
  TRect expected;  // desktop coordinates
};

TEST_F(IntInputLineTest, TheMessageGoesBelowTheLineOrAboveItAndStaysOnTheDesktop) {
  const PlacementCase cases[] = {
      {{10, 2}, TRect(15, 5, 45, 13)},   // just below the line
      {{10, 14}, TRect(15, 8, 45, 16)},  // no room below: just above
      {{60, 2}, TRect(50, 5, 80, 13)},   // would cross the right edge
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.dialogOrigin.y * 100 + c.dialogOrigin.x);
    runDialog(c.dialogOrigin);
    EXPECT_EQ(number->messageBounds(), c.expected);
    h.press(kbEsc);
  }
}

TEST_F(IntInputLineTest, TheMessageBoxIsShownWhereItIsPlaced) {
  runDialog({10, 14});
  h.type("99");
  h.press(kbTab);
  const auto at = h.find("Value must be");
  ASSERT_TRUE(at);
  // The box spans desktop rows 8 to 15, screen rows 9 to 16.
  EXPECT_GT(at->y, 9);
  EXPECT_LT(at->y, 16);
  EXPECT_GE(at->x, 15);
}

}  // namespace
