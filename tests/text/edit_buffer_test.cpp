/*
 * Pins down the behaviour of a gap-buffer text editor core: block sizing, selection, redraw flags,
 * movement, search, bookmarks, the undo reserve, line formatting, streaming and loading. Text goes
 * in through insertText and comes back out through textOf or through the block itself, where the
 * cursor marks the start of the gap. Fixture tests usually start from load, which leaves the flags
 * at zero so that later checks see what the tested call raised. Line formatting tests share the
 * global lineBuffer, with a LineRequest carrying positions from one call to the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "text/edbuf.h"

namespace {

// Reading through bufChar gives the logical text wherever the gap lies, so comparisons don't
// depend on the cursor.
std::string textOf(const TEditBuffer& b) {
  std::string s;
  for (uint16_t p = 0; p < b.bufLen; ++p) s += b.bufChar(p);
  return s;
}

// A buffer holding `text`, with the cursor at `cursor` and flags cleared.
class EditBufferTest : public ::testing::Test {
 protected:
  // Selecting all the old text first makes insertText replace it, so load can be called repeatedly
  // on one buffer. The flags must be cleared last, because the selection and insertion calls raise
  // them.
  void load(const std::string& text, uint16_t cursor = 0) {
    buf.setSelect(0, buf.bufLen, false);
    buf.insertText(text.data(), static_cast<uint16_t>(text.size()), false);
    buf.setSelect(cursor, cursor, false);
    buf.updateFlags = 0;
  }
  // A failed ASSERT_TRUE leaves just this helper; the calling test carries on with its next line.
  void insert(const std::string& text) {
    ASSERT_TRUE(buf.insertText(text.data(), static_cast<uint16_t>(text.size()), false));
  }
  // The last argument makes room for bookmarks, and the tests below use indexes 0 to 3. A buffer
  // built with 0 there refuses setBookmark.
  TEditBuffer buf{255, 255, 4};
};

TEST_F(EditBufferTest, BlockSizeGrowsAndShrinksInRoundedSteps) {
  // Undo is off so that the sizes below depend on the text length alone. They fit (length + 255) |
  // 255: 1 gives 511, 256 still gives 511, 257 gives 767, and 0 falls back to 255.
  buf.canUndo = 0;
  EXPECT_EQ(buf.growMask, 255);
  EXPECT_EQ(buf.bufSize, 255);
  insert("x");
  EXPECT_EQ(buf.bufSize, 511);
  insert(std::string(255, 'y'));
  EXPECT_EQ(buf.bufLen, 256);
  EXPECT_EQ(buf.bufSize, 511);
  insert("z");
  EXPECT_EQ(buf.bufSize, 767);
  buf.setSelect(0, buf.bufLen, false);
  buf.deleteSelect();
  EXPECT_EQ(buf.bufSize, 255);
}

TEST(EditBufferSize, RoundingAndLimits) {
  struct Case {
    uint16_t rounding, mask;
  };
  // The mask is the smallest run of one-bits that covers the requested rounding, so 256 (binary 1
  // 0000 0000) widens to 511 while 255 stays as it is.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{255, 255}, Case{256, 511}, Case{4095, 4095}, Case{0xFFFF, 0xFFFF}})
    EXPECT_EQ(TEditBuffer(16, c.rounding, 0).growMask, c.mask) << c.rounding;

  // With this mask even a request for 1 rounds past the limit and is cut to maxBufferSize. A
  // request that is itself over the limit is refused and leaves the block alone.
  TEditBuffer b(16, 0xFFFF, 0);
  EXPECT_TRUE(b.setBufSize(1));
  EXPECT_EQ(b.bufSize, maxBufferSize);
  EXPECT_FALSE(b.setBufSize(maxBufferSize + 1u));
  EXPECT_EQ(b.bufSize, maxBufferSize);
}

TEST(EditBufferSize, NeverShrinksBelowTheText) {
  TEditBuffer b(16, 15, 0);
  const std::string text(40, 't');
  b.insertText(text.data(), 40, false);
  // Puts text on both sides of the gap, so a wrong shrink would damage the tail. The request for 4
  // rounds to at most 31, still short of the 40 characters held.
  b.setSelect(10, 10, false);
  EXPECT_FALSE(b.setBufSize(4));
  EXPECT_EQ(textOf(b), text);
}

TEST(EditBufferSize, InsertionBeyondTheLimitChangesNothing) {
  TEditBuffer b(maxBufferSize, 15, 0);
  b.canUndo = 0;
  // One character of room remains. The two-character insertion must fail whole instead of storing
  // half, then a single character fits and the next is refused, so the cursor ends at 11.
  std::string big(maxBufferSize - 1, 'a');
  ASSERT_TRUE(b.insertText(big.data(), static_cast<uint16_t>(big.size()), false));
  b.setSelect(10, 10, false);
  EXPECT_FALSE(b.insertText("xy", 2, false));
  EXPECT_TRUE(b.insertChar('x'));
  EXPECT_FALSE(b.insertChar('x'));
  EXPECT_EQ(b.bufLen, maxBufferSize);
  EXPECT_EQ(b.curPtr, 11);
}

TEST_F(EditBufferTest, InsertingALineBreakMovesCursorAndCountsLines) {
  insert("ab\rc");
  EXPECT_EQ(buf.bufLen, 4);
  EXPECT_EQ(buf.limit.y, 2);
  EXPECT_EQ(buf.curPtr, 4);
  EXPECT_EQ(buf.curPos.x, 1);
  EXPECT_EQ(buf.curPos.y, 1);
  EXPECT_EQ(buf.updateFlags & (ufView | ufLineCount), ufView | ufLineCount);
}

TEST_F(EditBufferTest, TypingWithinALineOnlyRedrawsTheLine) {
  load("abc", 1);
  buf.insertChar('x');
  // The mask leaves other flags out of the comparison; of these three, the line flag alone may be
  // set.
  EXPECT_EQ(buf.updateFlags & (ufLine | ufView | ufLineCount), ufLine);
  EXPECT_EQ(textOf(buf), "axbc");
}

TEST_F(EditBufferTest, SelectionMovesTheGapAndCopiesAcrossIt) {
  load("abcdef", 6);
  // The true argument puts the cursor, and with it the gap, at the start of the selection. Text
  // from position 2 on is then stored gapLen bytes further along.
  buf.setSelect(2, 4, true);
  EXPECT_EQ(buf.curPtr, 2);
  EXPECT_EQ(std::string(buf.buffer, 2), "ab");
  EXPECT_EQ(buf.buffer[2 + buf.gapLen], 'c');
  EXPECT_EQ(buf.updateFlags & (ufUpdate | ufView), ufUpdate | ufView);

  char big[10];
  std::memset(big, '#', sizeof big);
  // With room to spare a terminating zero follows the text. With a size of exactly 2 no terminator
  // is written, and the untouched third '#' shows it.
  EXPECT_EQ(buf.copySelection(big, 10), 2);
  EXPECT_STREQ(big, "cd");
  char exact[3] = {'#', '#', '#'};
  EXPECT_EQ(buf.copySelection(exact, 2), 2);
  EXPECT_EQ(std::string(exact, 3), "cd#");
}

TEST_F(EditBufferTest, SelectionRedrawsOnlyWhenItVisiblyChanges) {
  struct Case {
    uint16_t oldStart, oldEnd, newStart, newEnd, flags;
  };
  // Moving a bare cursor raises ufUpdate alone. ufView joins it when a visible selection appears,
  // vanishes or changes its ends, but not when 1-3 is set to 1-3 again.
  for (Case c : {Case{0, 0, 2, 2, ufUpdate}, Case{0, 0, 1, 3, ufUpdate | ufView}, Case{1, 3, 1, 3, ufUpdate},
                 Case{1, 3, 2, 2, ufUpdate | ufView}, Case{1, 3, 1, 4, ufUpdate | ufView}}) {
    load("abcdef");
    buf.setSelect(c.oldStart, c.oldEnd, false);
    buf.updateFlags = 0;
    buf.setSelect(c.newStart, c.newEnd, false);
    EXPECT_EQ(buf.updateFlags, c.flags) << c.oldStart << "-" << c.oldEnd << " to " << c.newStart << "-" << c.newEnd;
  }
}

TEST_F(EditBufferTest, ReplacingLinesUpdatesTheLineCount) {
  load("ab\rcd\ref", 0);
  // Positions 1 to 7 cover "b\rcd\re", so two breaks go and three lines become one. The view flag
  // then stands without the line flag.
  buf.setSelect(1, 7, true);
  insert("X");
  EXPECT_EQ(textOf(buf), "aXf");
  EXPECT_EQ(buf.limit.y, 1);
  EXPECT_EQ(buf.curPos.y, 0);
  EXPECT_EQ(buf.curPos.x, 2);
  EXPECT_EQ(buf.updateFlags & (ufView | ufLineCount | ufLine), ufView | ufLineCount);
}

TEST_F(EditBufferTest, DoubleSelectionBackwardsTakesWholeLines) {
  load("one\rtwo\rthree", 9);
  // The old cursor at 9 is the fixed end. Doubling widens both ends to whole lines: 5 goes back to
  // 4, and 9 runs on to the end of the text at 13. The cursor takes the start because the move
  // went backwards.
  buf.setCurPtr(5, smExtend | smDouble);
  EXPECT_EQ(buf.selStart, 4);
  EXPECT_EQ(buf.selEnd, 13);
  EXPECT_EQ(buf.curPtr, 4);
}

TEST_F(EditBufferTest, ReversedSelectionIsOrdered) {
  load("abcdef");
  // The cursor goes to the first argument as passed, before the ends are put in order, so it lands
  // on 4, the end of the ordered selection.
  buf.setSelect(4, 1, true);
  EXPECT_EQ(buf.selStart, 1);
  EXPECT_EQ(buf.selEnd, 4);
  EXPECT_EQ(buf.curPtr, 4);
}

TEST_F(EditBufferTest, CrLfIsOneStepWhereverTheGapLies) {
  const std::string text = "x\r\nyz";
  // Every gap position is tried, including 2, which separates the \r from the \n in storage. The
  // pair must still act as one break there.
  for (uint16_t gap = 0; gap <= text.size(); ++gap) {
    load(text, gap);
    SCOPED_TRACE(gap);
    EXPECT_EQ(buf.lineStart(4), 3);
    EXPECT_EQ(buf.lineStart(3), 3);
    EXPECT_EQ(buf.lineStart(1), 0);
    EXPECT_EQ(buf.lineEnd(4), 5);
    EXPECT_EQ(buf.lineEnd(0), 1);
    EXPECT_EQ(buf.nextChar(1), 3);
    EXPECT_EQ(buf.nextChar(5), 5);
    EXPECT_EQ(buf.prevChar(3), 1);
    EXPECT_EQ(buf.prevChar(1), 0);
    EXPECT_EQ(buf.nextLine(0), 3);
    EXPECT_EQ(buf.prevLine(3), 0);
  }
}

TEST_F(EditBufferTest, CursorLineFollowsTheGap) {
  const std::string text = "a\rb\rc\r";
  load(text, 0);
  for (uint16_t p : {6, 3, 2, 0, 5}) {
    buf.setSelect(p, p, false);
    EXPECT_EQ(buf.curPos.y, std::count(text.begin(), text.begin() + p, '\r')) << p;
    EXPECT_EQ(buf.drawPtr, buf.lineStart(p));
  }
}

TEST_F(EditBufferTest, TabsAdvanceToTheNextMultipleOfEight) {
  load("abc\tX\rq");
  EXPECT_EQ(buf.charPos(0, 4), 8);
  EXPECT_EQ(buf.charPos(0, 5), 9);
  // Column 5 falls inside the blanks of the tab, which spans columns 3 to 7, so it maps to the tab
  // itself at position 3.
  EXPECT_EQ(buf.charPtr(0, 5), 3);
  EXPECT_EQ(buf.charPtr(0, 8), 4);
  EXPECT_EQ(buf.charPtr(0, 40), 5) << "stops at the line end";

  char line[32];
  uint16_t produced = 0;
  EXPECT_EQ(buf.formatLine(line, 0, 20, produced), 5);
  EXPECT_EQ(std::string(line, produced), "abc     X");
  // The width leaves three blanks of the tab, and these are produced, but the returned position
  // stays on the tab because it did not fit completely.
  EXPECT_EQ(buf.formatLine(line, 0, 6, produced), 3) << "a tab cut by the width stops there";
  EXPECT_EQ(std::string(line, produced), "abc   ");
}

TEST_F(EditBufferTest, WordsAreLettersDigitsAndUnderscores) {
  // The literal is split because a hex escape takes in all following hex digits, and "\xe99" would
  // be one escape. The 0xE9 byte at 13 is no word character, so the last word starts at the "9" at
  // 14.
  load(
      "foo, bar_baz \xe9"
      "9");
  EXPECT_EQ(buf.nextWord(0), 5);
  EXPECT_EQ(buf.nextWord(5), 14);
  EXPECT_EQ(buf.prevWord(15), 14);
  EXPECT_EQ(buf.prevWord(14), 5);
  EXPECT_EQ(buf.prevWord(3), 0);
}

TEST_F(EditBufferTest, LineMoveKeepsTheColumn) {
  load("ab\rcdef\rg");
  EXPECT_EQ(buf.lineMove(1, 1), 4);
  // Position 6 is column 3 of "cdef", and the line "g" has one character, so the move ends at 9.
  // Moving up beyond the first line gives 0 instead of keeping the column.
  EXPECT_EQ(buf.lineMove(6, 1), 9) << "a shorter line ends the move at its end";
  EXPECT_EQ(buf.lineMove(5, -1), 2);
  EXPECT_EQ(buf.lineMove(1, -3), 0);
  EXPECT_EQ(buf.ptrAt(2, 1), 5);
  EXPECT_EQ(buf.ptrAt(0, 2), 8);
}

TEST_F(EditBufferTest, SetCurPtrExtendsFromTheFarEnd) {
  load("one\rtwo\rthree", 5);
  buf.setCurPtr(9, smExtend);
  EXPECT_EQ(buf.selStart, 5);
  EXPECT_EQ(buf.selEnd, 9);
  EXPECT_EQ(buf.curPtr, 9);
  // The end opposite the cursor stays fixed. After the first call that is 5, so moving to 1 turns
  // the selection round to 1-5 instead of stretching it to 1-9.
  buf.setCurPtr(1, smExtend);
  EXPECT_EQ(buf.selStart, 1);
  EXPECT_EQ(buf.selEnd, 5);
  EXPECT_EQ(buf.curPtr, 1);
  // Without smExtend the old selection is dropped and the line around 5 is taken, with its break:
  // 4 to 8.
  buf.setCurPtr(5, smDouble);
  EXPECT_EQ(buf.selStart, 4);
  EXPECT_EQ(buf.selEnd, 8);
}

TEST_F(EditBufferTest, FindSelectsSuccessiveMatches) {
  load("a__b");
  ASSERT_TRUE(buf.find("_", 0));
  EXPECT_EQ(buf.selStart, 1);
  EXPECT_EQ(buf.selEnd, 2);
  EXPECT_EQ(buf.curPtr, 2);
  // The search resumes at the cursor, which the first match left at 2, so an adjacent match is
  // found. From 3 nothing is left, and the search doesn't wrap.
  ASSERT_TRUE(buf.find("_", 0));
  EXPECT_EQ(buf.selStart, 2);
  EXPECT_EQ(buf.selEnd, 3);
  EXPECT_FALSE(buf.find("_", 0));
}

TEST_F(EditBufferTest, SearchOptions) {
  load("Cat concat \xe9t\xc9T cat");
  struct Case {
    const char* pattern;
    uint16_t options, from;
    int32_t found;
  };
  // Whole words skip the "cat" inside "concat" at 7 and find 16. Case folding covers "t" and "T"
  // but not 0xE9 and 0xC9, so that pattern matches at 13, not 11. A search from the end finds
  // nothing earlier.
  for (Case c : {Case{"CAT", 0, 0, 0}, Case{"CAT", efCaseSensitive, 0, -1}, Case{"cat", efCaseSensitive, 0, 7},
                 Case{"cat", efWholeWordsOnly, 1, 16}, Case{"\xc9t", 0, 0, 13}, Case{"cat", 0, 19, -1}}) {
    buf.setSelect(c.from, c.from, false);
    EXPECT_EQ(buf.search(c.pattern, c.options), c.found) << c.pattern << " " << c.options;
  }
  // The two scans differ on an empty pattern: scan reports no match, iScan a match at 0.
  EXPECT_EQ(TEditBuffer::scan("abc", 3, ""), -1);
  EXPECT_EQ(TEditBuffer::iScan("abc", 3, ""), 0);
  EXPECT_EQ(TEditBuffer::iScan("abC", 3, "bc"), 1);
}

TEST_F(EditBufferTest, BookmarksFollowTheText) {
  load("abcdefgh", 2);
  buf.setBookmark(0);
  buf.setSelect(5, 5, false);
  buf.setBookmark(1);
  buf.setSelect(7, 7, false);
  buf.setBookmark(2);

  // Deleting 3-5 leaves the mark at 2 alone, pulls the one at 5 back to 3 and shifts the one at 7
  // to 5.
  buf.setSelect(3, 5, false);
  buf.deleteSelect();
  EXPECT_EQ(buf.bookmarks->positionOf(0), 2);
  EXPECT_EQ(buf.bookmarks->positionOf(1), 3);
  EXPECT_EQ(buf.bookmarks->positionOf(2), 5);

  buf.insertChar('x');  // at 3, where bookmark 1 stays
  EXPECT_EQ(buf.bookmarks->positionOf(1), 3);
  EXPECT_EQ(buf.bookmarks->positionOf(2), 6);
  EXPECT_EQ(textOf(buf), "abcxfgh");
}

TEST_F(EditBufferTest, GotoBookmark) {
  load("abcd", 4);
  buf.setBookmark(3);  // at bufLen
  buf.setSelect(1, 1, false);
  // Setting a mark at the end of the text works, but going to it is refused and the cursor stays
  // where it was.
  EXPECT_FALSE(buf.gotoBookmark(3));
  EXPECT_EQ(buf.curPtr, 1);
  EXPECT_TRUE(buf.gotoBookmark(9)) << "an absent bookmark is the start of the text";
  EXPECT_EQ(buf.curPtr, 0);

  TEditBuffer none(16, 15, 0);
  EXPECT_FALSE(none.setBookmark(0));
}

TEST_F(EditBufferTest, UndoReserveKeepsOnlyOlderText) {
  load("abcdef", 2);
  buf.setSelect(2, 4, true);  // selection behind the gap
  buf.deleteSelect();
  EXPECT_EQ(textOf(buf), "abef");
  ASSERT_EQ(buf.delCount, 2);
  // Deleted text is kept at the far end of the gap, right before the text that follows the cursor.
  EXPECT_EQ(std::string(buf.buffer + buf.curPtr + buf.gapLen - 2, 2), "cd");

  insert("xy");                // typed since the cursor last moved
  // "xy" never belonged to the older text, so deleting "bxy" adds just "b", placed ahead of "cd"
  // to keep the original order.
  buf.setSelect(1, 4, false);  // "bxy" before the gap; the cursor stays
  buf.deleteSelect();
  EXPECT_EQ(textOf(buf), "aef");
  EXPECT_EQ(buf.delCount, 3) << "only 'b' joins the reserve";
  EXPECT_EQ(std::string(buf.buffer + buf.curPtr + buf.gapLen - 3, 3), "bcd");
  EXPECT_GE(buf.bufSize, buf.bufLen + buf.delCount);

  // Moving the cursor empties the reserve.
  buf.setSelect(0, 0, false);
  EXPECT_EQ(buf.delCount, 0);
}

TEST_F(EditBufferTest, DeleteRangeAroundTheCursor) {
  load("abcdef", 3);
  // The first range ends at the cursor and the second starts there, as for deleting backwards and
  // forwards. Later, with "a" selected, the range 3-4 is ignored and "a" goes.
  buf.deleteRange(buf.prevChar(3), 3, true);
  EXPECT_EQ(textOf(buf), "abdef");
  buf.deleteRange(buf.curPtr, buf.nextChar(buf.curPtr), true);
  EXPECT_EQ(textOf(buf), "abef");
  buf.setSelect(0, 1, false);
  buf.deleteRange(3, 4, true);
  EXPECT_EQ(textOf(buf), "bef") << "an existing selection wins";
}

TEST_F(EditBufferTest, InsertFromCopiesTheOtherSelection) {
  load("12", 1);
  TEditBuffer other(16, 15, 0);
  other.insertText("hello", 5, false);
  other.setSelect(1, 4, true);
  ASSERT_TRUE(buf.insertFrom(other));
  EXPECT_EQ(textOf(buf), "1ell2");
  EXPECT_EQ(buf.selStart, 1);
  EXPECT_EQ(buf.selEnd, 4);

  buf.setSelect(0, 5, false);
  // Source and target are the same block here, so the selected text has to survive its own
  // replacement.
  ASSERT_TRUE(buf.insertFrom(buf)) << "its own selection replaces itself";
  EXPECT_EQ(textOf(buf), "1ell2");
}

TEST_F(EditBufferTest, SelectionBeyondTheTextStopsTheProgram) {
  load("abc");
  // Each death test runs its statement in a child process, so the parent's buffer stays intact for
  // the second. There newStart is valid, which lets the check on newEnd be the one that fires.
  EXPECT_DEATH(buf.setSelect(4, 4, false), "Assertion failed: newStart <= bufLen, file EDBUF, line 1253");
  EXPECT_DEATH(buf.setSelect(0, 9, false), "Assertion failed: newEnd <= bufLen, file EDBUF, line 1254");
}

TEST_F(EditBufferTest, FormatsLinesBehindACallersPrefix) {
  load("one\rtwo\tx\rlast", 5);
  buf.setSelect(5, 8, false);
  LineRequest r;
  r.line = 1;
  std::memcpy(lineBuffer, "##", 2);
  r.put = 2;
  r.end = 20;
  buf.formatFirstLine(r);
  EXPECT_EQ(r.start, 4);
  EXPECT_EQ(r.stop, 9);
  // Tab stops count from the start of the text, not the prefix: "two" and five blanks fill 8
  // columns, then comes "x". The selection "wo\t" covers text columns 1 to 8, and adding the
  // prefix of 2 gives 3 and 10.
  EXPECT_EQ(std::string(lineBuffer, r.put), "##two     x");
  EXPECT_EQ(r.selFrom, 3);
  EXPECT_EQ(r.selTo, 10);

  // Output is appended at put, so it must go back to 0 before the next line or the new text would
  // land behind the old.
  r.put = 0;
  buf.formatNextLine(r);
  EXPECT_EQ(r.start, 10);
  EXPECT_EQ(std::string(lineBuffer, r.put), "last");
  EXPECT_EQ(r.selFrom, -1);
  EXPECT_EQ(r.selTo, -1);

  r.put = 0;
  r.end = 3;
  r.line = 1;
  buf.formatFirstLine(r);
  EXPECT_EQ(r.stop, 7) << "the first position that did not fit";
  EXPECT_EQ(r.put, 3);
}

TEST_F(EditBufferTest, LinesPastTheEndAreEmptyAndDoNotSpoilTheCache) {
  load("a\rb\rc");
  LineRequest r;
  r.end = 10;
  r.line = 7;
  buf.formatFirstLine(r);
  EXPECT_EQ(r.start, 5);
  EXPECT_EQ(r.put, 0);
  r.line = 1;
  buf.formatFirstLine(r);
  EXPECT_EQ(r.start, 2);
  EXPECT_EQ(std::string(lineBuffer, r.put), "b");
}

TEST_F(EditBufferTest, RandomAndSequentialLineAccessAgree) {
  const std::string text = "first\rsecond line\r\rfourth\r\n\tfifth\rsixth";
  // Position 9 places the gap inside "second line", so formatting has to read across it.
  load(text, 9);
  std::vector<std::string> sequential;
  LineRequest r;
  r.end = lineBufferSize;
  r.line = 0;
  buf.formatFirstLine(r);
  for (uint16_t line = 0; line < buf.limit.y; ++line) {
    if (line > 0) {
      r.put = 0;
      buf.formatNextLine(r);
    }
    sequential.push_back(std::string(lineBuffer, r.put));
  }
  EXPECT_EQ(sequential, (std::vector<std::string>{"first", "second line", "", "fourth", "        fifth", "sixth"}));
  // Jumps both ways, and a return to lines already seen, must give the same text as the walk from
  // line to line.
  for (uint16_t line : {4, 1, 5, 0, 3, 2, 5, 4}) {
    r.put = 0;
    r.line = line;
    buf.formatFirstLine(r);
    EXPECT_EQ(std::string(lineBuffer, r.put), sequential[line]) << line;
    EXPECT_EQ(buf.ptrAt(0, line), r.start) << line;
  }
}

TEST_F(EditBufferTest, LineRequestNeverWritesPastTheLineBuffer) {
  load(std::string(40, 'w'));
  LineRequest r;
  // Six cells remain from 250, so six characters are taken even though end asks for more. A put
  // already beyond the buffer is pulled back to its size and no text is taken.
  r.put = 250;
  r.end = 400;
  buf.formatFirstLine(r);
  EXPECT_EQ(r.put, lineBufferSize);
  EXPECT_EQ(r.stop, 6);
  r.put = 300;
  buf.formatFirstLine(r);
  EXPECT_EQ(r.put, lineBufferSize);
  EXPECT_EQ(r.stop, 0);
}

TEST(EditBufferPutLine, ColoursTheSelectionAndPadsWithBlanks) {
  std::memcpy(lineBuffer, "abcdef", 6);
  LineRequest r;
  r.put = 6;
  r.selFrom = 2;
  r.selTo = 4;
  uint16_t cells[6];
  // The low byte of 0x7017 colours plain cells and the high byte selected ones; the colour goes in
  // the upper half of each cell. Starting at index 1, "b" becomes 0x1762, the selected "c" and "d"
  // take 0x70, and the cell after "f" is a blank.
  TEditBuffer::putLine(cells, r, 0x7017, 1, 6);
  const uint16_t expected[6] = {0x1762, 0x7063, 0x7064, 0x1765, 0x1766, 0x1720};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(cells[i], expected[i]) << i;
}

TEST(EditBufferStream, RecordHoldsTheShapeOnly) {
  TEditBuffer b(300, 255, 0);
  b.insertText("text", 4, false);
  b.canUndo = 0;
  std::stringbuf sb;
  opstream os(&sb);
  b.write(os);
  // The record is two little-endian words, block size then undo setting. The explicit length is
  // needed because the zero bytes would end a plain literal early.
  EXPECT_EQ(sb.str(), std::string("\xff\x01\x00\x00", 4)) << "the block holding 4 bytes is 511";

  ipstream is(&sb);
  TEditBuffer copy(16, 15, 0);
  copy.read(is);
  EXPECT_EQ(copy.bufSize, 511);
  EXPECT_EQ(copy.canUndo, 0);
  EXPECT_EQ(copy.bufLen, 0);
  EXPECT_TRUE(copy.isValid());
}

TEST(EditBufferStream, StoredSizeIsOnlyARequest) {
  std::stringbuf sb(std::string("\xff\xff\x01\x00", 4));
  ipstream is(&sb);
  TEditBuffer b(16, 15, 0);
  b.read(is);
  EXPECT_EQ(b.bufSize, maxBufferSize);

  // One byte is less than the first word, so reading throws.
  std::stringbuf shortRecord(std::string("\x10", 1));
  ipstream is2(&shortRecord);
  EXPECT_THROW(b.read(is2), StreamError);
}

TEST(EditBufferLoad, LoadsWholeStreamsWithinTheLimit) {
  TEditBuffer b(16, 15, 0);
  std::istringstream text("one\r\ntwo\rthree");
  ASSERT_TRUE(b.loadFrom(text));
  EXPECT_EQ(textOf(b), "one\r\ntwo\rthree");
  EXPECT_EQ(b.limit.y, 3);

  std::istringstream tooLong(std::string(maxBufferSize + 1u, 'a'));
  // A stream one character over the limit fails and also leaves the earlier text gone.
  EXPECT_FALSE(b.loadFrom(tooLong));
  EXPECT_EQ(b.bufLen, 0);
}

TEST(EditBufferLoad, LoadCountNeedsTheWholeCount) {
  TEditBuffer b(16, 15, 0);
  // The count exceeds 32767, so it has to be handled as unsigned. The four characters of "tail"
  // must stay out of the buffer.
  std::istringstream text(std::string(40000, 'q') + "tail");
  ASSERT_TRUE(b.loadCount(text, 40000));
  EXPECT_EQ(b.bufLen, 40000);
  std::istringstream shortText("abc");
  EXPECT_FALSE(b.loadCount(shortText, 10));
  EXPECT_EQ(b.bufLen, 0);
  std::istringstream any("abc");
  EXPECT_FALSE(b.loadCount(any, maxBufferSize + 1u));
}

}  // namespace
