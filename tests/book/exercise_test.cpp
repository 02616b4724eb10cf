/*
 * Checks the record an exercise stores, the header laid out from its instructions and example, the
 * drawing of that header line by line, and the base answers and scores. The header tests go
 * through readExercise, which writes one exercise to memory and reads it into a fresh one, so the
 * header under test is the one in place after read(). drawn() has a line put into the shared
 * lineBuffer and copies it out before the next call overwrites it; header() repeats that up to
 * headerHeight().
 */
#include "book/exercise.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_exercise.h"
#include "text/edbuf.h"
#include "tv/rect.h"

namespace {

// Calls write() directly, so the result is the bare record without the prefix and class name that
// writePointer would add.
std::string recordOf(const Exercise& ex) {
  std::stringbuf buf;
  opstream out(&buf);
  ex.write(out);
  return buf.str();
}

// An exercise read from the record of one with these texts.
std::unique_ptr<TestExercise> readExercise(uint16_t width, const char* instructions, const char* example,
                                           const char* title = "T") {
  TestExercise written(width);
  written.title.assign(title);
  written.instructions.assign(instructions);
  written.example.assign(example);
  std::stringbuf buf(recordOf(written));
  ipstream in(&buf);
  auto ex = std::make_unique<TestExercise>();
  ex->read(in);
  return ex;
}

std::string drawn(Exercise& ex, int line) {
  LineRequest r;
  r.line = static_cast<uint16_t>(line);
  // Drawing advances put past the characters it writes, so the length of the text is read back
  // from it. Starting at 0 makes a line that draws nothing come out as an empty string.
  r.put = 0;
  r.end = lineBufferSize;
  ex.drawLine(r);
  return std::string(lineBuffer, r.put);
}

std::vector<std::string> header(Exercise& ex) {
  std::vector<std::string> lines;
  for (int line = 0; line < ex.headerHeight(); ++line) lines.push_back(drawn(ex, line));
  return lines;
}

TEST(Exercise, RecordIsInfoWidthAndThreeTexts) {
  TestExercise ex(60);
  ex.exInfo = 0x01020304;
  ex.title.assign("Ti");
  ex.instructions.assign("In");
  ex.payload = "p";
  // The info is stored low byte first in four bytes, the width 60 as 3C 00, and each text as a
  // 16-bit length and its characters, so the unset example is just 00 00. The last part is the
  // payload of TestExercise with its own length word. The string lengths are given explicitly
  // because the literals contain zero bytes.
  const std::string expected = std::string("\x04\x03\x02\x01\x3C\x00", 6) +
                               std::string("\x02\x00Ti\x02\x00In\x00\x00", 10) + std::string("\x01\x00p", 3);
  EXPECT_EQ(recordOf(ex), expected);

  std::stringbuf buf(expected);
  ipstream in(&buf);
  TestExercise back;
  back.read(in);
  EXPECT_EQ(back.exInfo, 0x01020304);
  EXPECT_EQ(back.getWidth(), 60);
  EXPECT_STREQ(back.title.cstr(), "Ti");
  EXPECT_EQ(recordOf(back), expected);
}

TEST(Exercise, HeaderHoldsInstructionsAParagraphBreakAndTheExample) {
  auto ex = readExercise(40, "Fill in the gaps.", "I am here.");
  EXPECT_EQ(header(*ex), (std::vector<std::string>{"Fill in the gaps.", "", "Example: I am here.", ""}));
  TPoint size;
  ex->getSize(size);
  EXPECT_EQ(size, (TPoint{40, 4})) << "three lines and the blank line below them";
}

TEST(Exercise, HeaderVariants) {
  struct Case {
    uint16_t width;
    const char* instructions;
    const char* example;
    std::vector<std::string> lines;
  };
  // A backslash ends a paragraph, so One and Two are parted by a blank line. The label "Example: "
  // is added by the layout and wraps with the text: at width 10, "Example: Go" would need 11
  // columns, so Go moves down. When one text is empty, no paragraph break is left for it.
  const Case cases[] = {
      {20, "", "Go.", {"Example: Go.", ""}},
      {20, "Read.", "", {"Read.", ""}},
      {20, "One\\Two", "", {"One", "", "Two", ""}},
      {10, "the quick brown fox", "", {"the quick", "brown fox", ""}},
      {10, "", "Go to the shop.", {"Example:", "Go to the", "shop.", ""}},
  };
  for (const Case& c : cases) {
    auto ex = readExercise(c.width, c.instructions, c.example);
    EXPECT_EQ(header(*ex), c.lines) << c.instructions << " / " << c.example;
    EXPECT_EQ(ex->totalLines, c.lines.size());
  }
}

TEST(Exercise, NoTextsMeansNoHeader) {
  auto ex = readExercise(30, "", "");
  EXPECT_EQ(ex->headerBuffer, nullptr);
  EXPECT_EQ(ex->headerHeight(), 0);
  TPoint size;
  ex->getSize(size);
  EXPECT_EQ(size, (TPoint{30, 0}));
  EXPECT_EQ(drawn(*ex, 0), "");
}

TEST(Exercise, SequentialAndRandomDrawingAgree) {
  auto ex = readExercise(12, "one two three four five six seven eight nine ten", "");
  const std::vector<std::string> inOrder = header(*ex);
  ASSERT_GT(inOrder.size(), 4u);
  // Going backwards makes each request a jump, so no line can lean on the position left by the one
  // drawn before it.
  for (int line = static_cast<int>(inOrder.size()) - 1; line >= 0; --line) {
    EXPECT_EQ(drawn(*ex, line), inOrder[line]) << "line " << line;
  }
  EXPECT_EQ(drawn(*ex, 2), inOrder[2]);
  EXPECT_EQ(drawn(*ex, 3), inOrder[3]) << "continues after a jump";
  EXPECT_EQ(ex->headerDrawLine, 4);
}

TEST(Exercise, SetWidthRewrapsTheHeader) {
  auto ex = readExercise(10, "the quick brown fox", "");
  // With the flags cleared first, the ufLineCount seen below must come from setWidth. The line
  // drawn next leaves a drawing position from the old wrapping, which must not disturb the new
  // one.
  ex->clearFlags(0xFFFF);
  drawn(*ex, 0);
  ex->setWidth(20);
  EXPECT_EQ(ex->getWidth(), 20);
  EXPECT_EQ(ex->getFlags() & ufLineCount, ufLineCount);
  EXPECT_EQ(header(*ex), (std::vector<std::string>{"the quick brown fox", ""}));
  EXPECT_EQ(ex->totalLines, 2);
  EXPECT_EQ(ex->clearFlags(ufLineCount), 0);
}

TEST(Exercise, BaseAnswersAndScores) {
  TestExercise ex(40);
  ex.questionCount = 2;
  ex.curQuestion = 1;
  AnswerRef ref;
  ex.getAnswerRef(ref);
  // Questions are indexed from 0 but shown from 1, so question 1 reads "2".
  EXPECT_EQ(ref.text(), "2");
  EXPECT_EQ(ref.questionStyle, 3);
  ex.getAnswerRefAt(ref, 1, 5);
  EXPECT_EQ(ref.question, 1);
  EXPECT_EQ(ref.answer, 0);
  // With two questions the valid indexes are 0 and 1; these are the first ones beyond each end.
  for (int q : {2, -1}) {
    ex.getAnswerRefAt(ref, q, 0);
    EXPECT_TRUE(ref.isNone()) << q;
  }
  EXPECT_EQ(ex.answerCount(1), 1);
  // The answer index 3 has no effect: the results are the per-question values of TestExercise, 10
  // + 1 and 20 + 1.
  EXPECT_EQ(ex.answerMaxScore(1, 3), 11);
  EXPECT_EQ(ex.answerScore(1, 3), 21);
  EXPECT_EQ(ex.getIndicatorFlag(), 0);
}

}  // namespace
