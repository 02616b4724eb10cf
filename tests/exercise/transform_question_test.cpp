/*
 * Types answers into transformation questions and checks the points, marks, advice and surrounding
 * text that come back, alone and inside a TFExercise. Most cases share wishQuestion, a chain of
 * three pieces worth 1, 2 and 2 points. The usual order is to build the question, type into its
 * slot, run a check and only then read score, mark or advice. The last test writes questions and
 * exercises to bytes and reads them back.
 */
#include "exercise/transform_question.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "book/answer_ref.h"
#include "exercise/question_helpers.h"
#include "exercise/tf_exercise.h"
#include "exercise/transform_graphs.h"

namespace {

using qtest::typedOf;
using qtest::typeText;
using testgraphs::graphOf;

// A {'I wish'} 1 -> B {'I had', 'I'd'} 2 -> C {'more time'} 2.
std::unique_ptr<TransformQstn> wishQuestion(const char* prompt = "Rewrite: _") {
  // The graph is released to the question, which takes it over. Its only path gives 1 + 2 + 2 = 5
  // points, the maximum the tests below expect.
  auto graph =
      graphOf({{1, 0, {"I wish"}, {1}}, {2, 0, {"I had", "I'd"}, {2}}, {2, 0, {"more time"}, {}}}, {0}, prompt);
  return std::make_unique<TransformQstn>(qtest::shapeOf(72), graph.release());
}

struct ScoreCase {
  const char* typed;
  int score;
  uint16_t mark;
};

class TransformChecking : public testing::TestWithParam<ScoreCase> {};

TEST_P(TransformChecking, TheAnswerEarnsThePointsOfThePiecesFound) {
  auto q = wishQuestion();
  EXPECT_EQ(q->maxScore, 5);
  EXPECT_EQ(q->slotMaxScore(0), 5);
  typeText(*q, GetParam().typed);
  EXPECT_EQ(q->checkAnswer(), GetParam().mark);
  EXPECT_EQ(q->answer(0).score, GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Table, TransformChecking,
                         testing::Values(ScoreCase{"I wish I had more time", 5, rsRight},
                                         ScoreCase{"I wish I'd more time", 5, rsRight},
                                         ScoreCase{"I wish I have more time", 3, rsWrong},
                                         ScoreCase{"i wish I had more time", 4, rsWrong},
                                         ScoreCase{"I  wish   I had more time", 5, rsRight},
                                         ScoreCase{"I wish I had more time .", 5, rsRight}, ScoreCase{"", 0, rsWrong}));

TEST(TransformChecking, AnAnswerWrappedOverLinesReadsAsTyped) {
  auto q = wishQuestion();
  // The answer has 22 characters, so at this width it has to wrap; the breaks must not reach the
  // text that is compared.
  q->setWidth(4 + 12);
  typeText(*q, "I wish I had more time");
  EXPECT_GT(q->textBuffer->limit.y, 2);
  EXPECT_EQ(typedOf(*q, 0), "I wish I had more time");
  EXPECT_EQ(q->checkAnswer(), rsRight);
}

TEST(TransformChecking, AGraphWithoutRootsMakesEveryAnswerRight) {
  auto graph = graphOf({{3, 0, {"x"}, {}}}, {});
  // Without a root there is no path, so maximum and score are both 0, and reaching the maximum
  // counts as right.
  TransformQstn q(qtest::shapeOf(72), graph.release());
  EXPECT_EQ(q.maxScore, 0);
  typeText(q, "anything");
  EXPECT_EQ(q.checkAnswer(), rsRight);
  EXPECT_EQ(q.answer(0).score, 0);
}

// Points may be negative (the checks refuse such a best answer, an older
// book may hold one): the maximum is never a wrapped sixteen-bit figure.
TEST(TransformChecking, AGraphWhoseBestPathSumsBelowZeroHasAMaximumOfNoPoints) {
  auto graph = graphOf({{1, 0, {"good"}, {1}}, {-3, 0, {"bad"}, {}}}, {0});
  // The only path sums to 1 - 3 = -2. The maximum is held at 0 while the earned score stays -2, so
  // the answer falls short and is marked wrong.
  auto ex = qtest::exerciseOf<TFExercise>({new TransformQstn(qtest::shapeOf(72), graph.release())});
  EXPECT_EQ(ex->question(0)->maxScore, 0);
  EXPECT_EQ(ex->totalMaxScore(), 0);
  typeText(*ex->question(0), "good bad");
  ex->checkAll();
  EXPECT_EQ(ex->totalScore(), -2);
  EXPECT_EQ(ex->answerMark(0, 0), rsWrong);
}

TEST(TransformChecking, TheExerciseAddsUpPartialPoints) {
  auto ex = qtest::exerciseOf<TFExercise>({wishQuestion().release(), wishQuestion().release()});
  typeText(*ex->question(0), "I wish I have more time");
  typeText(*ex->question(1), "I wish I had more time");
  ex->checkAll();
  EXPECT_EQ(ex->totalScore(), 3 + 5);
  EXPECT_EQ(ex->totalMaxScore(), 10);
  EXPECT_EQ(ex->answerMaxScore(1, 0), 5);
  EXPECT_EQ(ex->answerMark(0, 0), rsWrong);
  EXPECT_EQ(ex->answerMark(1, 0), rsRight);
}

// A partly right answer says its points, and below them what folding one
// kind of difference would raise.
TEST(TransformAdvice, SaysThePointsOfAPartlyRightAnswerAndWhatWouldRaiseThem) {
  const struct {
    const char* typed;
    const char* advice;
  } cases[] = {
      {"I wish i had more time", "3 of 5 points\nCheck the capital letters."},
      {"I wish I`d more time", "3 of 5 points\nCheck the apostrophes and quotation marks."},
      {"I wish I have more time", "3 of 5 points"},
      {"It is late", ""},
      {"I wish I had more time", ""},
  };
  // The advice names a fold only if it would raise the score: a small "i" or a wrong apostrophe
  // loses the middle piece's 2 points, and folding brings 3 back to 5. No fold turns "have" into
  // "had", so only the points are told. An answer with no points or with all of them gets no
  // advice.
  for (const auto& c : cases) {
    auto q = wishQuestion();
    typeText(*q, c.typed);
    q->checkAnswer();
    EXPECT_EQ(q->advice(), c.advice) << c.typed;
  }
}

// The exercise's page folds the wordings: in 866 these bytes are Ёжик and
// ёжик, capital and small letter.
TEST(TransformAdvice, FoldsTheLettersOfTheExercisesPage) {
  const struct {
    const char* typed;
    const char* advice;
  } cases[] = {
      // Each earns the second piece's point; the fold would earn the first.
      {"\xF0\xA6\xA8\xAA \xA6\xA8\xA2\xA5\xE2", "1 of 2 points\nCheck the capital letters."},  // Ёжик живет
      {"\xA5\xA6\xA8\xAA \xA6\xA8\xA2\xA5\xE2", "1 of 2 points\nCheck the accents."},          // ежик живет
  };
  for (const auto& c : cases) {
    auto graph = graphOf({{1, 0, {"\xF1\xA6\xA8\xAA"}, {1}}, {1, 0, {"\xA6\xA8\xA2\xA5\xE2"}, {}}}, {0});
    auto ex =
        qtest::exerciseOf<TFExercise>({std::make_unique<TransformQstn>(qtest::shapeOf(72), graph.release()).release()});
    // The letter pairs depend on the page, so it has to be set before the advice is asked for.
    ex->setCodePage(*codec::findCodePage(866));
    typeText(*ex->question(0), c.typed);
    ex->checkCurrent();
    EXPECT_EQ(ex->currentAdvice(), c.advice) << c.typed;
  }
}

TEST(TransformPath, TheBlocksTheAnswerEarnedPointsWith) {
  auto q = wishQuestion();
  typeText(*q, "I  wish I have more time");
  // No check is run first: the blocks are worked out from the text in the slot. The vector has one
  // entry for each block of the graph, even for a slot that does not exist.
  EXPECT_EQ(q->matchedBlocks(0), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(q->matchedBlocks(1), (std::vector<bool>{false, false, false})) << "no such slot";
}

TEST(TransformContext, TextAroundTheSlotWithinItsParagraph) {
  const std::string after40 = "and the rest of this paragraph goes on..";
  // The backslashes in the prompt separate paragraphs, and the slot lies in the middle one.
  auto q = wishQuestion(("First line.\\He said that _ " + after40 + "\\Next.").c_str());
  char before[32];
  char after[32];
  q->textBefore(before, 24, 0);
  EXPECT_STREQ(before, "He said that ");
  q->textAfter(after, 24, 0);
  // The text after the slot is longer than 24 characters, so it is cut; comparing by length does
  // not rely on a terminator.
  EXPECT_EQ(std::string(after, 24), (" " + after40).substr(0, 24));
  // With room for 5 characters, those nearest the slot are kept.
  q->textBefore(before, 5, 0);
  EXPECT_EQ(std::string(before, 5), "that ");
  // Reading the context must leave the cursor at the start of the answer.
  const uint16_t cursor = q->textBuffer->curPtr;
  EXPECT_EQ(cursor, q->answerStart(0));
}

TEST(TransformContext, TextAfterEndsAtTheParagraph) {
  auto q = wishQuestion("So _ now.\\Later.");
  char after[32];
  q->textAfter(after, 24, 0);
  EXPECT_STREQ(after, " now.");
  // The preset text shows that a missing slot leaves the buffer unwritten.
  char before[32] = "untouched";
  q->textBefore(before, 24, 1);  // no such slot
  EXPECT_STREQ(before, "untouched");
}

TEST(TransformRecord, WritingWhatWasReadGivesTheSameBytes) {
  auto q = wishQuestion();
  const std::string bytes = qtest::bytesOf(*q);
  auto again = qtest::readBack<TransformQstn>(bytes);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->maxScore, 5);
  EXPECT_EQ(qtest::bytesOf(*again), bytes);
  auto ex = qtest::exerciseOf<TFExercise>({wishQuestion().release()});
  const std::string exerciseBytes = qtest::bytesOf(*ex);
  EXPECT_EQ(qtest::bytesOf(*qtest::readBack<TFExercise>(exerciseBytes)), exerciseBytes);
  // The class name follows two prefix bytes and carries its length in front: 0x0A is 10, the
  // length of "TFExercise".
  EXPECT_EQ(exerciseBytes.substr(2, 11), "\x0ATFExercise");
}

}  // namespace
