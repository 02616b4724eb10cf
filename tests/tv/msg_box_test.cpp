/*
 * Opens message and input boxes inside the test application and checks where they are drawn and
 * which command they return. The box is modal, so runInApp comes back while it is still open; the
 * test looks at the screen, then sends keys. Only when a key closes the box is result set, so it
 * is read last. Positions are screen coordinates, one row below the desktop's own.
 */
#include "tv/msg_box.h"

#include <gtest/gtest.h>

#include <cstring>

#include "controls_app.h"

namespace {

class MessageBoxTest : public ControlsTest {
 protected:
  // The lambda keeps only the pointer, so the text must outlive the call that draws it.
  void show(const char* msg, ushort options) {
    runInApp([this, msg, options] { result = messageBox(msg, options); });
  }
  int columnOf(const char* text) const {
    auto p = h.find(text);
    // -1 is no screen column, so a missing button fails the comparison instead of reading an empty
    // result.
    return p ? p->x : -1;
  }
};

TEST_F(MessageBoxTest, IsCentredWithTheTitleOfItsType) {
  show("Disk full", mfError | mfOKButton);
  // 40 x 9 in the middle of the 80 x 23 desktop, which starts on row 1.
  EXPECT_EQ(h.find(" Error "), (TPoint{36, 8}));
  // The box's corner is at column (80 - 40) / 2 = 20 and row 1 + (23 - 9) / 2 = 8; the text starts
  // three columns and two rows inside it.
  EXPECT_EQ(h.find("Disk full"), (TPoint{23, 10}));
  EXPECT_EQ(h.find("OK"), (TPoint{39, 14}));
  h.press(kbEnter);
  EXPECT_EQ(result, cmOK);
}

TEST_F(MessageBoxTest, TitlesByType) {
  const std::pair<ushort, const char*> cases[] = {
      {mfWarning, " Warning "}, {mfError, " Error "}, {mfInformation, " Information "}, {mfConfirmation, " Confirm "}};
  for (const auto& [type, title] : cases) {
    show("x", type | mfOKButton);
    EXPECT_TRUE(h.contains(title)) << title;
    h.press(kbEsc);
    EXPECT_EQ(result, cmCancel);
  }
}

TEST_F(MessageBoxTest, ButtonsComeInTheirOrderTwoColumnsApart) {
  show("Save?", mfConfirmation | mfYesNoCancel | mfOKButton);
  const int yes = columnOf("Yes"), no = columnOf("No"), ok = columnOf("OK"), cancel = columnOf("Cancel");
  // Four buttons of 10 columns with 2 between them need a box of 50,
  // centred at 15; the buttons start at 17, each title centred on its face.
  EXPECT_EQ(yes, 17 + 3);
  EXPECT_EQ(no, 29 + 4);
  EXPECT_EQ(ok, 41 + 4);
  EXPECT_EQ(cancel, 53 + 2);
  h.press(kbEsc);
}

TEST_F(MessageBoxTest, EachButtonGivesItsCommand) {
  struct Case {
    ushort key;
    ushort result;
  };
  const Case cases[] = {{kbEnter, cmYes}, {kbAltN, cmNo}, {kbTab, cmNo}, {kbEsc, cmCancel}};
  for (const Case& c : cases) {
    show("Close?", mfConfirmation | mfYesNoCancel);
    h.press(c.key);
    // Tab only moves the focus from Yes to No and leaves the box open, so Enter has to press the
    // button.
    if (c.key == kbTab) h.press(kbEnter);  // the focused button is the default
    EXPECT_EQ(result, c.result);
  }
  runInApp([this] { result = messageBox(mfInformation | mfOKCancel, "%d of %s", 3, "four"); });
  EXPECT_TRUE(h.contains("3 of four"));
  h.type("k");
  EXPECT_EQ(result, cmOK);
}

TEST_F(MessageBoxTest, ALongTextMakesTheBoxTaller) {
  // In the usual 9-row box the text starts on row 2 and the button stands on row 6, which leaves
  // four rows: too few for eight lines.
  show("1\n2\n3\n4\n5\n6\n7\n8", mfInformation | mfOKButton);
  EXPECT_TRUE(h.contains("8"));
  const auto ok = h.find("OK");
  ASSERT_TRUE(ok);
  EXPECT_GT(ok->y, h.find("8")->y);
  h.press(kbEnter);
}

// A file name longer than the usual line is not cut in two: the box is as
// wide as the name needs, and at most as wide as the desktop.
TEST_F(MessageBoxTest, AWordNoLineHoldsMakesTheBoxWider) {
  const std::string name = "results-Anna-English_Grammar_Practice_Intermediate-2027-01-03.csv";
  const std::string saved = "Results saved in " + name + ".";
  show(saved.c_str(), mfInformation | mfOKButton);
  const auto at = h.find(name + ".");
  ASSERT_TRUE(at) << h.screenText();
  EXPECT_EQ(h.find("Results saved in")->y, at->y - 1) << "the words before it wrap as before";
  const auto title = h.find(" Information ");
  ASSERT_TRUE(title);
  // The name has 65 characters; with the full stop and 5 columns around it the box is 71 wide, so
  // it starts at (80 - 71) / 2 = 4 and the text at 7.
  EXPECT_EQ(at->x - 3, (80 - (static_cast<int>(name.size()) + 1 + 5)) / 2) << "centred, two columns of margin";
  h.press(kbEnter);

  const std::string endless(100, 'x');
  show(endless.c_str(), mfError | mfOKButton);
  EXPECT_EQ(h.charAt(0, 8), 0xC9) << "the box fills the desktop's width, 9 rows in its middle";
  // The full width of 80 less the same 5 columns leaves 75 for text, so the 100 letters must be
  // broken there.
  EXPECT_TRUE(h.contains(std::string(75, 'x')));
  h.press(kbEnter);
}

TEST_F(MessageBoxTest, MessageBoxRectUsesDesktopCoordinates) {
  runInApp([this] { result = messageBoxRect(TRect(21, 8, 59, 15), "Close Book?", mfConfirmation | mfOKCancel); });
  EXPECT_EQ(h.charAt(21, 9), 0xC9);  // the frame's top-left corner
  h.press(kbTab);
  h.press(kbEnter);
  EXPECT_EQ(result, cmCancel);
}

TEST_F(MessageBoxTest, InputBoxChangesTheTextOnlyOnOK) {
  // Ten characters, the limit given to inputBox, and the closing null.
  char text[11] = "old";
  runInApp([this, &text] { result = inputBox("Name", "~N~ame", text, 10); });
  EXPECT_TRUE(h.contains(" Name "));
  h.type("brand new text");
  h.press(kbEsc);
  EXPECT_EQ(result, cmCancel);
  EXPECT_STREQ(text, "old");
  runInApp([this, &text] { result = inputBox("Name", "~N~ame", text, 10); });
  h.type("brand new text");
  h.press(kbEnter);
  EXPECT_EQ(result, cmOK);
  // Typing replaced "old" and stopped at the tenth character, the space after "new".
  EXPECT_STREQ(text, "brand new ");
}

}  // namespace
