#include "tv/input_line.h"

#include <gtest/gtest.h>

#include <cstring>

#include "controls_app.h"
#include "tv/button.h"
#include "tv/dialog.h"

namespace {

// A line of 12 cells (10 visible characters) at screen (2, 3), focused,
// holding up to 20 characters; a button follows it.
class InputLineTest : public ControlsTest {
 protected:
  void SetUp() override {
    d = new TDialog(TRect(0, 0, 40, 10), "I");
    line = new TInputLine(TRect(2, 2, 14, 3), 20);
    d->insert(line);
    d->insert(new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
    d->selectNext(false);
    open(d);
  }
  std::string text() const { return line->data; }
  // The visible cells of the line, arrows included.
  std::string shown() const { return cells(2, 3, 12); }

  TDialog* d = nullptr;
  TInputLine* line = nullptr;
};

TEST_F(InputLineTest, TypingInsertsAtTheCursorAndOverwritesAfterIns) {
  h.type("held");
  EXPECT_EQ(text(), "held");
  // Four characters after column 3, where the text starts.
  EXPECT_EQ(h.cursor(), (TPoint{7, 3}));
  EXPECT_EQ(h.attrAt(3, 3), 0x1F);
  h.press(kbLeft);
  h.type("l");
  EXPECT_EQ(text(), "helld");
  h.press(kbHome);
  h.press(kbIns);
  // Overwrite mode replaces the "h"; at the end of the text, below, there is nothing to replace
  // and "!" is appended.
  h.type("y");
  EXPECT_EQ(text(), "yelld");
  h.press(kbEnd);
  h.type("!");
  EXPECT_EQ(text(), "yelld!");
}

TEST_F(InputLineTest, BackspaceAndDelRemoveAndBackspaceIsAlwaysConsumed) {
  h.type("abc");
  h.press(kbBack);
  EXPECT_EQ(text(), "ab");
  h.press(kbHome);
  h.press(kbDel);
  EXPECT_EQ(text(), "b");
  h.press(kbBack);  // at the start: nothing to remove, still handled
  h.press(kbBack);
  EXPECT_EQ(text(), "b");
  EXPECT_TRUE(app().commands.empty());
  h.press(kbCtrlY);
  EXPECT_EQ(text(), "");
}

TEST_F(InputLineTest, AtMostMaxLenCharactersAndTheTextScrollsWithArrowMarks) {
  h.type("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(text(), "abcdefghijklmnopqrst");
  // The text has moved by 10, so the left mark is on and "k" comes first; the right mark stays
  // blank because nothing follows "t".
  EXPECT_EQ(shown(), "\x11klmnopqrst ");
  EXPECT_EQ(h.attrAt(2, 3), 0x1A);
  h.press(kbHome);
  EXPECT_EQ(shown(), " abcdefghij\x10");
  h.press(kbCtrlRight);
  EXPECT_EQ(line->curPos, 20);
}

TEST_F(InputLineTest, HoldingTheMouseOnAnArrowMarkScrolls) {
  h.type("abcdefghijklmnopqrst");
  ASSERT_EQ(line->firstPos, 10);
  h.mouseDown(2, 3);  // on the left mark
  h.advance(std::chrono::seconds(1));
  h.mouseUp(2, 3);
  EXPECT_LT(line->firstPos, 10);
  const int first = line->firstPos;
  h.mouseDown(13, 3);  // the right mark
  h.advance(std::chrono::seconds(1));
  h.mouseUp(13, 3);
  EXPECT_GT(line->firstPos, first);
  EXPECT_LE(line->firstPos, 10);
}

TEST_F(InputLineTest, WordMovesStopAtWordStarts) {
  // The words start at 0, 4 and 9, and the cursor starts at 14; the two blanks before "three" are
  // skipped in one move.
  h.type("one two  three");
  h.press(kbCtrlLeft);
  EXPECT_EQ(line->curPos, 9);
  h.press(kbCtrlLeft);
  EXPECT_EQ(line->curPos, 4);
  h.press(kbCtrlRight);
  EXPECT_EQ(line->curPos, 9);
}

TEST_F(InputLineTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
  h.type("hello world");
  h.press(kbHome);
  h.press(kbRight, kbLeftShiftState);
  h.press(kbRight, kbLeftShiftState);
  EXPECT_EQ(line->selStart, 0);
  EXPECT_EQ(line->selEnd, 2);
  EXPECT_EQ(h.attrAt(3, 3), 0x2F);
  EXPECT_EQ(h.attrAt(5, 3), 0x1F);
  h.press(kbEnd, kbLeftShiftState);
  EXPECT_EQ(line->selEnd, 11);
  h.type("X");
  EXPECT_EQ(text(), "X");
}

TEST_F(InputLineTest, FocusSelectsAllAndSetDataGetDataRoundTrip) {
  // 20 characters and the terminator.
  EXPECT_EQ(line->dataSize(), 21);
  char in[21] = "alpha beta";
  line->setData(in);
  h.press(kbTab);
  h.press(kbShiftTab);
  EXPECT_EQ(line->selStart, 0);
  EXPECT_EQ(line->selEnd, 10);
  h.type("z");
  char out[21];
  // The filler shows that getData() writes the terminator itself.
  std::memset(out, 'x', sizeof out);
  line->getData(out);
  EXPECT_STREQ(out, "z");
}

TEST_F(InputLineTest, TheMouseMovesTheCursorAndDragsASelection) {
  h.type("abcdef");
  h.click(5, 3);
  EXPECT_EQ(line->curPos, 2);
  h.drag(4, 3, 7, 3);
  EXPECT_EQ(line->selStart, 1);
  EXPECT_EQ(line->selEnd, 4);
  h.advance(std::chrono::seconds(1));  // not a double click with the drag
  h.doubleClick(4, 3);
  EXPECT_EQ(line->selEnd, 6);
}

TEST_F(InputLineTest, TextWrittenDirectlyIntoTheDataIsEditedSafely) {
  h.type("a long text here");
  // The cursor stood at 16 in the longer text, while the new one has 2 characters. Backspace must
  // work from the new end: "60" becomes "6", then "65".
  std::strcpy(line->data, "60");  // as a number field corrects itself
  h.press(kbBack);
  h.type("5");
  EXPECT_STREQ(line->data, "65");
  h.press(kbDel);
  EXPECT_STREQ(line->data, "65");
}

TEST_F(InputLineTest, EnterAndEscReachTheDialog) {
  h.type("x");
  h.press(kbEnter);
  EXPECT_EQ(app().commands, std::vector<ushort>{cmOK});  // modeless: the command goes on
}

}  // namespace

namespace {

// A line in a dialog of a book's code page takes that page's letters and
// shows its bytes as them; in code page 437 the same letter is refused.
TEST_F(InputLineTest, TypedLettersGoInAsBytesOfTheLinesCodePage) {
  d->setTextPage(codec::findCodePage(852));
  h.type("\u0142\u00F3d\u017A");
  EXPECT_EQ(text(),
            "\x88\xA2"
            "d\xAB");
  EXPECT_EQ(h.glyphAt(3, 3), U'\u0142');
  EXPECT_EQ(h.glyphAt(6, 3), U'\u017A');
  d->setTextPage(nullptr);  // back to the owner's: code page 437
  h.type("\u0142e");
  EXPECT_EQ(text(),
            "\x88\xA2"
            "d\xAB"
            "e")
      << "ł refused, e taken";
}

}  // namespace
