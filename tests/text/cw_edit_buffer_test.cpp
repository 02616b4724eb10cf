/*
 * Checks an edit buffer that keeps its text wrapped to a width while it is edited. A single '\r'
 * is a line end made by wrapping and stands for a blank; two in a row are a paragraph break, which
 * a typed backslash produces. Wrapping therefore swaps blanks and breaks without changing the
 * length, and positions stay valid. The fixed cases show single rules, and the random test holds
 * many edits against a simple model of the same rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/stream_copy.h"
#include "text/edbuf.h"

namespace {

std::string textOf(const TEditBuffer& b) {
  std::string s;
  for (uint16_t p = 0; p < b.bufLen; ++p) s += b.bufChar(p);
  return s;
}

// Texts in the tests show carriage returns as '|'.
std::string shown(std::string s) {
  std::replace(s.begin(), s.end(), '\r', '|');
  return s;
}

class WrapTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it.
  void insert(const std::string& text) {
    ASSERT_TRUE(buf.insertText(text.data(), static_cast<uint16_t>(text.size()), false));
  }
  void type(const std::string& text) {
    for (char c : text) ASSERT_TRUE(buf.insertChar(c));
  }
  void remove(uint16_t from, uint16_t to) {
    buf.setSelect(from, to, false);
    buf.deleteSelect();
  }
  std::string text() const { return shown(textOf(buf)); }
  // The first two arguments are the buffer size and the wrap width, so lines in these tests hold
  // up to 10 characters.
  TCWEditBuffer buf{255, 10, 255, 4};
};

TEST_F(WrapTest, BackslashBecomesAParagraphBreak) {
  insert("one\\two");
  EXPECT_EQ(text(), "one||two");
  // limit.y counts lines, the empty one between the paragraphs included, while curPos counts from
  // 0.
  EXPECT_EQ(buf.limit.y, 3);
  EXPECT_EQ(buf.curPos.y, 2);
  EXPECT_EQ(buf.curPos.x, 3);
}

TEST_F(WrapTest, LineEndsInInsertedTextBecomeBlanks) {
  insert("abcd");
  buf.setSelect(2, 2, false);
  insert("\r\n");
  // Each of the two characters becomes a blank of its own, so no line is added.
  EXPECT_EQ(text(), "ab  cd");
  EXPECT_EQ(buf.limit.y, 1);
}

TEST_F(WrapTest, LongInsertionIsWrapped) {
  insert("the quick brown fox");
  // With "brown" the line would have 15 characters, so the blank before it becomes the break. The
  // length of the text stays 19.
  EXPECT_EQ(text(), "the quick|brown fox");
  EXPECT_EQ(buf.limit.y, 2);
  EXPECT_EQ(buf.curPos.y, 1);
  EXPECT_EQ(buf.curPos.x, 9);
}

TEST_F(WrapTest, OneLongWordStaysWhole) {
  insert("abcdefghijklmno");
  EXPECT_EQ(text(), "abcdefghijklmno");
  EXPECT_EQ(buf.limit.y, 1);
  insert(" pq");
  // The long word has no blank to break at; the first one behind it, at column 15, becomes the
  // break.
  EXPECT_EQ(text(), "abcdefghijklmno|pq") << "the words behind it go to the next line";
}

TEST_F(WrapTest, DeletionFlowsTheNextLineUp) {
  insert("the quick brown fox");
  // Takes out " quick" and leaves "the" alone on its line. "the brown" has 9 characters and fits,
  // so the break turns back into a blank and the next blank becomes the break.
  remove(3, 9);
  EXPECT_EQ(text(), "the brown|fox");
  EXPECT_EQ(buf.limit.y, 2);
  EXPECT_EQ(buf.curPos.y, 0);
}

TEST_F(WrapTest, TypingWrapsLikeAWordProcessor) {
  type("the quick brown fox jumps over the lazy dog");
  // "jumps over" has exactly 10 characters: a line may be filled to the full width.
  EXPECT_EQ(text(), "the quick|brown fox|jumps over|the lazy|dog");
  EXPECT_EQ(buf.limit.y, 5);
  EXPECT_EQ(buf.curPos.y, 4);
}

TEST_F(WrapTest, TypingInTheMiddlePushesWordsDown) {
  insert("aaa bbb ccc ddd eee fff");
  EXPECT_EQ(text(), "aaa bbb|ccc ddd|eee fff");
  buf.setSelect(3, 3, false);
  type("xxx");
  EXPECT_EQ(text(), "aaaxxx bbb|ccc ddd|eee fff");
  type("y");
  // "aaaxxx bbb" filled the line exactly, so one more letter pushes "bbb" down. "bbb ccc ddd"
  // would then have 11 characters, as would "ddd eee fff", and the change runs on to a new last
  // line. The cursor stays behind the typed letter.
  EXPECT_EQ(text(), "aaaxxxy|bbb ccc|ddd eee|fff");
  EXPECT_EQ(buf.curPos.y, 0);
  EXPECT_EQ(buf.curPtr, 7);
}

TEST_F(WrapTest, DeletingAtALineStartPullsWordsBack) {
  insert("aaa bbb ccc ddd");
  EXPECT_EQ(text(), "aaa bbb|ccc ddd");
  remove(8, 11);  // "ccc": the blank behind it does not fit on the line above
  EXPECT_EQ(text(), "aaa bbb| ddd");
  remove(8, 9);
  EXPECT_EQ(text(), "aaa bbb|ddd");
  remove(4, 7);  // "bbb": the next line now fits behind the blank
  // The two blanks are the one before the removed word and the break that turned back into a
  // blank.
  EXPECT_EQ(text(), "aaa  ddd");
  EXPECT_EQ(buf.limit.y, 1);
}

TEST_F(WrapTest, ParagraphBreaksSurviveBreakingAndFlowing) {
  insert("aaaa bbbb\\cccc");
  EXPECT_EQ(text(), "aaaa bbbb||cccc");
  buf.setSelect(4, 4, false);
  type("xx");
  EXPECT_EQ(text(), "aaaaxx|bbbb||cccc");
  remove(0, 7);
  EXPECT_EQ(text(), "bbbb||cccc");
  buf.setSelect(4, 4, false);
  type(" zzzzzz");
  // "bbbb zzzzzz" has 11 characters, so its blank becomes a break. The double break behind it must
  // neither be joined nor be used as room for wrapping.
  EXPECT_EQ(text(), "bbbb|zzzzzz||cccc");
}

TEST_F(WrapTest, BreakTypedOnAnEmptyLineAddsAParagraph) {
  insert("abc\\def");
  // Position 4 lies between the two carriage returns, on the empty line. The new pair makes four
  // in a row and so five lines.
  buf.setSelect(4, 4, false);
  insert("\\");
  EXPECT_EQ(text(), "abc||||def");
  EXPECT_EQ(buf.limit.y, 5);
}

TEST_F(WrapTest, ReformatJoinsAndRewrapsParagraphs) {
  insert("the quick brown\\fox jumps over it");
  EXPECT_EQ(text(), "the quick|brown||fox jumps|over it");
  // Setting the width changes nothing by itself; the text is laid out again by reformat(). Single
  // breaks may become blanks there, but the pair stays.
  buf.wrapWidth = 20;
  buf.reformat();
  EXPECT_EQ(text(), "the quick brown||fox jumps over it");
  EXPECT_EQ(buf.limit.y, 3);
  buf.wrapWidth = 5;
  buf.reformat();
  EXPECT_EQ(text(), "the|quick|brown||fox|jumps|over|it");
  EXPECT_EQ(buf.limit.y, 8);
  EXPECT_NE(buf.updateFlags & ufView, 0);
}

TEST_F(WrapTest, ReformatBreaksBehindAWordLongerThanTheLine) {
  insert("ab abcdefghijklm cd ef");
  buf.wrapWidth = 4;
  buf.reformat();
  // The long word takes a line of its own whatever the width. "cd ef" has 5 characters and does
  // not fit in 4 either.
  EXPECT_EQ(text(), "ab|abcdefghijklm|cd|ef");
}

TEST_F(WrapTest, ReformatDropsTheBlankBeforeAParagraphBreakAndBookmarksFollow) {
  insert("abc \\def");
  EXPECT_EQ(text(), "abc ||def");
  buf.setSelect(6, 6, false);
  ASSERT_TRUE(buf.setBookmark(0));
  buf.setSelect(7, 7, false);
  buf.reformat();
  EXPECT_EQ(text(), "abc||def");
  // The blank dropped at position 3 lies before both the bookmark at 6 and the cursor at 7, so
  // each moves back by one. The cursor stays behind the "d", in column 1 of the third line.
  EXPECT_EQ(buf.bookmarks->positionOf(0), 5);
  EXPECT_EQ(buf.curPtr, 6);
  EXPECT_EQ(buf.curPos.y, 2);
  EXPECT_EQ(buf.curPos.x, 1);
}

TEST_F(WrapTest, LoadedLineEndsGoAtTheNextReformat) {
  std::istringstream in("one\r\ntwo three four");
  ASSERT_TRUE(buf.loadFrom(in));
  // The CR and LF of the stream end up as one blank here, whereas insertText makes two blanks of
  // them.
  EXPECT_EQ(text(), "one two|three four");
  EXPECT_EQ(buf.limit.y, 2);
}

TEST_F(WrapTest, BackslashWithoutRoomBecomesABlank) {
  TCWEditBuffer full(maxBufferSize, 60, 15, 0);
  full.canUndo = 0;
  std::string filler(maxBufferSize - 3, 'a');
  // Calls the base class directly, so the filler goes in as it is, without translation or
  // wrapping.
  ASSERT_TRUE(full.TEditBuffer::insertBuffer(filler.data(), 0, static_cast<uint16_t>(filler.size()), false, false));
  ASSERT_TRUE(full.insertText("x\\y", 3, false));
  EXPECT_EQ(full.bufLen, maxBufferSize);
  // Three characters are free, but "x", a double break and "y" would need four, so the backslash
  // takes one place only. The line is far longer than the width of 60, so that blank is at once
  // used as the line's end.
  EXPECT_EQ(textOf(full).substr(filler.size()), "x\ry") << "a blank, where the long word's line ends";
  EXPECT_FALSE(full.insertChar('z'));
}

TEST(WrapUse, ExerciseHeaderKeepsInstructionsAndExampleApart) {
  TCWEditBuffer header(255, 20, 255, 0);
  const std::string instructions = "Fill in the gaps with the right words.";
  header.insertText(instructions.data(), static_cast<uint16_t>(instructions.size()), false);
  // Goes past insertText, which would turn the carriage returns into blanks and lose the paragraph
  // break.
  ASSERT_TRUE(header.TEditBuffer::insertBuffer("\r\r", 0, 2, true, false));
  header.insertText("Example: ", 9, false);
  header.insertText("He goes to school.", 18, false);
  EXPECT_EQ(shown(textOf(header)), "Fill in the gaps|with the right|words.||Example: He goes to|school.");
  EXPECT_EQ(header.limit.y, 6);
  header.wrapWidth = 40;
  header.reformat();
  EXPECT_EQ(shown(textOf(header)), "Fill in the gaps with the right words.||Example: He goes to school.");
}

TEST(WrapUse, AnswerSlotsKeepTheirBookmarksWhileLinesRewrap) {
  TCWEditBuffer q(64, 12, 63, 4);
  q.insertText("He _ to school.", 15, false);
  q.setSelect(0, 0, false);
  ASSERT_TRUE(q.find("_", 0));
  q.deleteSelect();
  // The cursor is now behind the first underscore, at 4, and the bookmark is set there. The three
  // underscores that follow are inserted at the bookmark itself, which leaves it where it is. The
  // slot runs from 3 to 6.
  q.insertText("_", 1, false);
  ASSERT_TRUE(q.setBookmark(0));
  q.insertText("___", 3, false);
  EXPECT_EQ(shown(textOf(q)), "He ____ to|school.");
  uint16_t start = q.bookmarks->positionOf(0);
  EXPECT_EQ(start, 4);

  ASSERT_TRUE(q.gotoBookmark(0));
  for (char c : std::string("walks")) {
    q.insertChar(c);
    uint16_t typed = static_cast<uint16_t>(q.curPtr - start);
    // Typing "w" gives "_w___", and deleting position 6 brings it back to four characters, "_w__";
    // "a" works the same way. From the third letter on nothing is deleted, and the slot grows to
    // "_walks_".
    if (typed <= 2) {  // the slot keeps its width until the answer outgrows it
      uint16_t at = q.curPtr;
      q.setSelect(static_cast<uint16_t>(start + 2), static_cast<uint16_t>(start + 3), false);
      q.deleteSelect();
      // The deletion has moved the cursor, so it is put back for the next letter.
      q.setSelect(at, at, false);
    }
  }
  // "He _walks_" has exactly 10 characters; "to" would exceed the width of 12 and moves down.
  EXPECT_EQ(shown(textOf(q)), "He _walks_|to school.");
  EXPECT_EQ(q.bookmarks->positionOf(0), 4);
  EXPECT_EQ(q.curPtr, 9);
  EXPECT_EQ(q.curPos.y, 0);
  EXPECT_EQ(q.curPos.x, 9);
}

TEST(WrapStream, RegisteredRecordHoldsTheWidth) {
  TCWEditBuffer b(300, 42, 255, 0);
  b.canUndo = 0;
  std::unique_ptr<TCWEditBuffer> copy = copiedThroughStream(b);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->bufSize, 300);
  EXPECT_EQ(copy->canUndo, 0);
  EXPECT_EQ(copy->wrapWidth, 42);
  EXPECT_EQ(copy->lineWidth(), 42);
  EXPECT_EQ(copy->growMask, 4095);
  EXPECT_TRUE(copy->insertText("hello there", 11, false));
  EXPECT_FALSE(copy->setBookmark(0)) << "a buffer from a stream has no bookmark slots";
}

TEST(WrapStream, ZeroSizedRecordStillGivesAUsableBuffer) {
  // The record starts with a size of 0 and ends with a wrap width of 10. The buffer read from it
  // is valid but has no room, so the first insertion has to make it grow.
  std::stringbuf sb(std::string("\x00\x00\x01\x00\x0a\x00", 6));
  ipstream is(&sb);
  TCWEditBuffer b(TextStreamInit{});
  b.read(is);
  ASSERT_TRUE(b.isValid());
  EXPECT_EQ(b.bufSize, 0);
  EXPECT_TRUE(b.insertText("the quick brown fox", 19, false));
  EXPECT_EQ(b.bufSize, 8191);
  EXPECT_EQ(shown(textOf(b)), "the quick|brown fox");
}

// Random edits with a fixed seed; after every operation the buffer must
// still describe its own text correctly and keep the wrapping rules.
class WrapInvariants {
 public:
  explicit WrapInvariants(TCWEditBuffer& b) : b_(b) {}

  // Recomputes line counts, cursor and drawing position from the plain text and compares them with
  // what the buffer keeps up to date step by step. A failure returns from here only, so the caller
  // must ask HasFatalFailure() before going on.
  void check(const std::string& context) const {
    std::string t = textOf(b_);
    SCOPED_TRACE(context + " text: " + shown(t));
    ASSERT_EQ(b_.limit.y, std::count(t.begin(), t.end(), '\r') + 1);
    ASSERT_EQ(b_.curPos.y, std::count(t.begin(), t.begin() + b_.curPtr, '\r'));
    ASSERT_EQ(b_.curPos.x, b_.charPos(b_.lineStart(b_.curPtr), b_.curPtr));
    // Deleted text kept for undo shares the buffer with the live text, so both together must fit.
    ASSERT_GE(b_.bufSize, b_.bufLen + b_.delCount);
    ASSERT_EQ(b_.drawLine, std::count(t.begin(), t.begin() + b_.drawPtr, '\r'));
    ASSERT_TRUE(b_.drawPtr == 0 || t[b_.drawPtr - 1] == '\r') << "drawPtr " << b_.drawPtr;
    // Runs while a <= size so that an empty last line is visited too.
    for (std::size_t a = 0; a <= t.size();) {
      std::size_t e = std::min(t.find('\r', a), t.size());
      if (e - a > b_.wrapWidth) {
        // A line may exceed the width only if it offers no place to break. The search starts at
        // the second character, so a blank at the very start of the line is allowed.
        for (std::size_t i = a + 1; i < e; ++i)
          ASSERT_NE(t[i], ' ') << "line at " << a << " is more than one word, with a break at " << i;
      }
      a = e + 1;
    }
    for (uint16_t i = 0; i < b_.bookmarks->count; ++i) {
      ASSERT_LE(b_.bookmarks->entries[i].pos, b_.bufLen);
      if (i > 0) {
        ASSERT_LE(b_.bookmarks->entries[i - 1].pos, b_.bookmarks->entries[i].pos);
      }
    }
  }

 private:
  const TCWEditBuffer& b_;
};

// Makes two texts comparable that differ only in where their lines are broken.
std::string blanked(std::string s) {
  std::replace(s.begin(), s.end(), '\r', ' ');
  return s;
}

// The model of what insertText makes of its input before wrapping. The result can be longer than
// the input, as each backslash gives two characters.
std::string translated(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\\' ? std::string("\r\r") : std::string(1, c == '\n' || c == '\r' ? ' ' : c);
  return out;
}

// Positions of the paragraph breaks of `before` that an edit replacing
// [from, to) by `length` characters leaves alone, where they lie afterwards.
std::vector<std::size_t> untouchedBreaks(const std::string& before, std::size_t from, std::size_t to,
                                         std::size_t length) {
  std::vector<std::size_t> out;
  // Written as i + 1 < size because size - 1 would wrap round for an empty text.
  for (std::size_t i = 0; i + 1 < before.size(); ++i) {
    if (before[i] != '\r' || before[i + 1] != '\r') continue;
    // Both halves of the pair must lie before the edit; one that is cut between its halves counts
    // on neither side. Behind the edit a pair moves by the difference in length: replacing [1, 2)
    // of "ab||cd" by three characters takes the break from 2 to 4.
    if (i + 1 < from) out.push_back(i);
    if (i >= to) out.push_back(i - (to - from) + length);
  }
  return out;
}

TEST(WrapProperty, RandomEditsKeepTheInvariants) {
  std::mt19937 rng(20261222);
  // With n at 0 the upper bound n - 1 would wrap round to the largest value, so that case is
  // answered apart.
  auto below = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::string alphabet = "abcdefgh   ijk\\\r";
  auto randomText = [&](std::size_t maxLength) {
    std::string s;
    for (std::size_t n = 1 + below(maxLength); n > 0; --n) s += alphabet[below(alphabet.size())];
    return s;
  };

  for (uint16_t width : {1, 5, 12, 30}) {
    TCWEditBuffer b(64, width, 63, 2);
    WrapInvariants invariants(b);
    for (int step = 0; step < 1500; ++step) {
      std::string before = textOf(b);
      std::string context = "width " + std::to_string(width) + " step " + std::to_string(step);
      unsigned op = static_cast<unsigned>(below(10));
      if (op == 9) {
        b.wrapWidth = static_cast<uint16_t>(1 + below(40));
        b.reformat();
        // Lays the text out at some other width and back again. The text is not compared with a
        // model here, because reformat() may drop blanks before a paragraph break.
        b.wrapWidth = width;
        b.reformat();
        invariants.check(context + " reformat");
        if (::testing::Test::HasFatalFailure()) return;
        continue;
      }
      if (op == 8) {
        b.setSelect(static_cast<uint16_t>(below(b.bufLen + 1)), b.curPtr, false);
        b.setBookmark(static_cast<int16_t>(step));
        b.setSelect(b.curPtr, b.curPtr, false);
        continue;
      }
      std::size_t from = below(before.size() + 1);
      // Operations 0 and 1 insert one character and 2 inserts up to ten. Operations 3 to 5 replace
      // up to seven characters by up to ten, and 6 and 7 only delete.
      std::size_t to = op < 3 ? from : std::min(before.size(), from + below(8));
      std::string inserted = op < 6 ? randomText(op < 2 ? 1 : 10) : "";
      // Keeps the text from growing without end: beyond 2000 characters the step deletes up to 200
      // instead.
      if (before.size() > 2000) {
        inserted.clear();
        to = std::min(before.size(), from + 200);
      }
      context += " replacing [" + std::to_string(from) + ", " + std::to_string(to) + ") of " + shown(before) + " by " +
                 shown(inserted);
      b.setSelect(static_cast<uint16_t>(from), static_cast<uint16_t>(to), (step & 1) != 0);
      ASSERT_TRUE(b.insertText(inserted.data(), static_cast<uint16_t>(inserted.size()), false)) << context;
      std::string expected = before.substr(0, from) + translated(inserted) + before.substr(to);
      std::string after = textOf(b);
      ASSERT_EQ(shown(blanked(after)), shown(blanked(expected))) << context << " wrapping only swaps breaks and blanks";
      for (std::size_t i : untouchedBreaks(before, from, to, translated(inserted).size()))
        ASSERT_TRUE(after[i] == '\r' && after[i + 1] == '\r')
            << context << " paragraph break at " << i << " in " << shown(after);
      // Wrapping keeps the length, so the cursor must stand right behind the inserted text
      // wherever the lines now break.
      ASSERT_EQ(b.curPtr, from + translated(inserted).size()) << context;
      invariants.check(context);
      if (::testing::Test::HasFatalFailure()) return;

      LineRequest r;
      r.line = static_cast<uint16_t>(below(b.limit.y));
      r.end = lineBufferSize;
      b.formatFirstLine(r);
      std::size_t lineStart = 0;
      // Steps over r.line breaks, which exist because r.line is below limit.y. For the last line
      // the find below returns npos, and substr then takes the rest of the text.
      for (uint16_t n = r.line; n > 0; --n) lineStart = after.find('\r', lineStart) + 1;
      std::string line = after.substr(lineStart, after.find('\r', lineStart) - lineStart);
      // The formatted line must match the text, cut at lineBufferSize where a line is longer than
      // the shared lineBuffer.
      ASSERT_EQ(std::string(lineBuffer, r.put), line.substr(0, lineBufferSize)) << context << " line " << r.line;
    }
  }
}

}  // namespace
