/*
 * Tests of a sentence question whose blanks are filled from a list of lettered choices. A choice
 * is first highlighted, then chosen, then checked; choosing writes its text into the blank, which
 * can rewrap the sentence and move what stands below. Reading a question back from its record
 * shuffles the choices, so the random source, one setting for the whole program, decides the order
 * a test sees. Tests that build an exercise go through such a reading, and those that expect the
 * book's order fix the source first and put the old one back afterwards.
 */
#include "exercise/multi_choice_question.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "book/answer_ref.h"
#include "core/random.h"
#include "exercise/mc_exercise.h"
#include "exercise/question_helpers.h"

namespace {

using qtest::lineOf;
using qtest::slotOf;
using qtest::textOf;
using qtest::typedOf;
using Entry = MultiChoiceQstn::LayoutEntry;

// Every draw is 32767: each shuffle step leaves the order as it is.
class KeepOrder : public testing::Test {
 protected:
  // With n choices, step i computes j = (n - i) * 32767 / 32768 = n - i - 1, so the choice picked
  // is the last one already and moving it to the end changes nothing. For three choices, step 0
  // gives j = 2.
  KeepOrder() : previous_(setRandomSource([] { return int16_t(32767); })) {}
  // Without this, later tests in the same run would go on drawing 32767.
  ~KeepOrder() override { setRandomSource(previous_); }

 private:
  RandomSource previous_;
};

// Here correct is a zero-based index into choices. Each choice gets the explanation "why", so a
// test about advice has to overwrite it.
MultiChoice* itemOf(const char* text, const std::vector<const char*>& choices, uint16_t correct) {
  auto* item = new MultiChoice;
  item->text.assign(text);
  for (const char* c : choices) item->choices.add(new Choice(c, "why"));
  item->correct = correct;
  return item;
}

std::unique_ptr<MultiChoiceQstn> questionOf(const std::vector<const char*>& choices, uint16_t correct = 0,
                                            const char* text = "She _ home.") {
  return std::make_unique<MultiChoiceQstn>(qtest::shapeOf(72), itemOf(text, choices, correct));
}

using MCLayout = KeepOrder;

// The width is a margin of 4 columns and 40 for text. Layout columns leave out the margin: "A
// went" takes 0 to 6, and two blanks later "B goes" starts at 8.
TEST_F(MCLayout, ChoicesThatFitShareARow) {
  auto q = questionOf({"went", "goes", "go"});
  q->attach(nullptr, 0);
  q->setWidth(4 + 40);
  ASSERT_EQ(q->textBuffer->limit.y, 1);
  const std::vector<Entry> expected{{1, 0, 6}, {1, 8, 14}, {1, 16, 20}};
  EXPECT_EQ(q->choiceLayout, expected);
  EXPECT_EQ(q->height, 3);  // the sentence, one row, a blank line
  EXPECT_EQ(q->layoutWidth, 44);
  EXPECT_EQ(lineOf(*q, 1), "    A went  B goes  C go  ");
  TPoint size;
  q->getSize(size);
  EXPECT_EQ(size.y, 3);
}

// "A went  B goes" needs 14 columns and only 10 are there, so no two choices share a row. The
// sentence itself wraps to two lines, which puts the first choice on row 2 and makes the height 2
// + 3 + 1 = 6.
TEST_F(MCLayout, ChoicesThatDoNotFitBesideEachOtherTakeARowEach) {
  auto q = questionOf({"went", "goes", "go"});
  q->setWidth(4 + 10);
  const std::vector<Entry> expected{{2, 0, 6}, {3, 0, 6}, {4, 0, 4}};
  ASSERT_EQ(q->textBuffer->limit.y, 2);  // "She ____" / "home."
  EXPECT_EQ(q->choiceLayout, expected);
  EXPECT_EQ(q->height, 6);
}

// The layout keeps the full width, 2 for the letter and 24 for the text, though only 10 columns
// are there. The cut comes in drawing, where the request ends at column 14.
TEST_F(MCLayout, AChoiceWiderThanTheTextStandsAloneAndIsCut) {
  auto q = questionOf({"a", "an extremely long choice", "b"});
  q->setWidth(4 + 10);
  const std::vector<Entry> expected{{2, 0, 3}, {3, 0, 26}, {4, 0, 3}};
  EXPECT_EQ(q->choiceLayout, expected);
  EXPECT_EQ(lineOf(*q, 3, 4 + 10), "    B an extre");
}

// A question outside an exercise is never the current one, so its highlight stays hidden.
// Selection columns include the margin of 4, unlike those of the layout.
TEST_F(MCLayout, TheHighlightIsShownOnlyInTheCurrentQuestion) {
  auto alone = questionOf({"went", "goes", "go"});
  alone->setWidth(44);
  alone->highlight(1);
  LineRequest r;
  r.end = lineBufferSize;
  lineOf(*alone, r, 1);
  EXPECT_EQ(r.selFrom, -1);
  auto ex = qtest::exerciseOf<MCExercise>({questionOf({"went", "goes", "go"}).release()}, 44);
  ex->question(0)->highlight(1);
  lineOf(*ex, r, 1);
  EXPECT_EQ(r.selFrom, 4 + 8);
  EXPECT_EQ(r.selTo, 4 + 14);
  lineOf(*ex, r, 0);  // the text line: nothing selected there
  EXPECT_EQ(r.selFrom, -1);
}

TEST_F(MCLayout, TheBlankLineBelowTheHeaderHasNoHighlight) {
  auto ex = qtest::exerciseOf<MCExercise>({questionOf({"went", "goes"}).release()}, 44, "Choose.");
  LineRequest r;
  r.end = lineBufferSize;
  lineOf(*ex, r, 3);
  ASSERT_EQ(r.selFrom, 4);
  lineOf(*ex, r, 1);
  EXPECT_EQ(r.selFrom, -1);
  EXPECT_EQ(r.selTo, -1);
}

using MCChoosing = KeepOrder;

// Stepping wraps at both ends, but highlight() does not: 4 names none of the four choices, so the
// highlight stays at 2.
TEST_F(MCChoosing, HighlightWrapsAround) {
  auto q = questionOf({"a", "b", "c", "d"});
  q->highlightPrev();
  EXPECT_EQ(q->highlighted, 3);
  EXPECT_NE(q->questionFlags & ufView, 0);
  q->highlightNext();
  EXPECT_EQ(q->highlighted, 0);
  q->highlight(2);
  q->highlight(4);
  EXPECT_EQ(q->highlighted, 2);
}

// Choosing is the way to fill this blank: typeChar takes no character and returns 0. After the
// reset the blank is drawn four columns wide again, whatever the length of the text that was in
// it.
TEST_F(MCChoosing, TheChosenTextFillsTheBlankWithUnderscoresForBlanks) {
  auto q = questionOf({"went", "carried on"});
  q->highlight(1);
  q->chooseHighlighted();
  EXPECT_EQ(q->chosen, 1);
  EXPECT_EQ(typedOf(*q, 0), "carried_on");
  EXPECT_EQ(q->typeChar('x'), 0);
  q->resetAnswer();
  EXPECT_EQ(q->chosen, -1);
  EXPECT_EQ(textOf(*q), "She ____ home.");
}

// A question with a blank and nothing chosen counts as wrong, not as unchecked. Choosing anew
// takes back the earlier mark at once, and the next check replaces the score, so the total falls
// from 1 to 0.
TEST_F(MCChoosing, CheckingComparesWithTheCorrectChoice) {
  auto ex = qtest::exerciseOf<MCExercise>({questionOf({"went", "goes", "go"}, 0).release()});
  MultiChoiceQstn& q = *ex->question(0);
  EXPECT_EQ(ex->checkCurrent(), rsWrong);  // nothing chosen
  EXPECT_EQ(q.answer(0).score, 0);
  q.chooseHighlighted();
  EXPECT_EQ(ex->checkCurrent(), rsRight);
  EXPECT_EQ(ex->totalScore(), 1);
  q.highlightNext();
  q.chooseHighlighted();
  EXPECT_EQ(q.answer(0).mark, rsNotChecked);
  EXPECT_EQ(ex->checkCurrent(), rsWrong);
  EXPECT_EQ(ex->totalScore(), 0);
  EXPECT_EQ(ex->totalMaxScore(), 1);
}

// Advice needs a choice that is wrong and has an explanation. Choice 0 still has its "why" but is
// right, and choice 2 is wrong but has an empty text, so both give nothing. The backslash in the
// book's text comes out as a blank.
TEST_F(MCChoosing, AWrongChoiceIsExplainedWhenTheBookSaysWhy) {
  auto item = itemOf("She _ home.", {"went", "goes", "go"}, 0);
  item->choices.at(1)->explanation.assign("Present:\\not yesterday.");
  item->choices.at(2)->explanation.assign("");
  MultiChoiceQstn q(qtest::shapeOf(72), item);
  const struct {
    int choice;
    const char* advice;
  } cases[] = {{0, ""}, {1, "Present: not yesterday."}, {2, ""}};
  for (const auto& c : cases) {
    q.highlight(c.choice);
    q.chooseHighlighted();
    q.checkAnswer();
    EXPECT_EQ(q.advice(), c.advice) << c.choice;
  }
  q.resetAnswer();
  q.checkAnswer();
  EXPECT_EQ(q.advice(), "") << "nothing chosen";
}

// The last argument of locate() says whether the click also chooses. Column 4 + 9 lies within "B
// goes", 8 to 14. A click outside the choices keeps the earlier choice and does not clear it.
TEST_F(MCChoosing, AClickOnAChoiceHighlightsItAndMayChooseIt) {
  auto q = questionOf({"went", "goes", "go"});
  q->setWidth(44);
  q->locate(4 + 9, 1, false);
  EXPECT_EQ(q->highlighted, 1);
  EXPECT_EQ(q->chosen, -1);
  q->locate(4 + 20, 1, true);  // the end column still belongs to the choice
  EXPECT_EQ(q->chosen, 2);
  EXPECT_EQ(typedOf(*q, 0), "go");
  q->locate(4 + 30, 1, true);  // beside the choices
  EXPECT_EQ(q->chosen, 2);
}

// The first choice has 28 characters and the text only 20 columns, so choosing it wraps a sentence
// that took one line. The rows of the choices and the first line of the next question must move by
// the same d, or they would be drawn over the sentence. Both old positions are read before
// choosing.
TEST_F(MCChoosing, ALongerAnswerMovesTheChoiceRowsDown) {
  auto ex = qtest::exerciseOf<MCExercise>(
      {questionOf({"had been staying at home for", "went"}).release(), questionOf({"a", "b"}).release()}, 4 + 20);
  MultiChoiceQstn& q = *ex->question(0);
  ASSERT_EQ(q.textBuffer->limit.y, 1);
  const int below = ex->question(1)->firstLine;
  const uint16_t row = q.choiceLayout[1].row;
  q.chooseHighlighted();
  const int d = q.textBuffer->limit.y - 1;
  ASSERT_GT(d, 0);
  EXPECT_EQ(q.choiceLayout[1].row, row + d);
  EXPECT_EQ(ex->question(1)->firstLine, below + d);
  // The exercise has no header and this is its first question, so a row of the question is also a
  // line of the exercise.
  EXPECT_EQ(lineOf(*ex, q.choiceLayout[1].row).substr(0, 10), "    B went");
}

// The prompt shows a blank as three underscores, not the four of the display. It holds at most 255
// characters, so the blank behind 300 letters is cut off.
TEST_F(MCChoosing, ThePromptHasAnEmptyBlank) {
  auto q = questionOf({"went"}, 0, "She _ home.");
  EXPECT_STREQ(q->promptText(), "She ___ home.");
  auto none = questionOf({"went"}, 0, "No blank.");
  EXPECT_STREQ(none->promptText(), "No blank.");
  const std::string longText(300, 'x');
  auto huge = questionOf({"went"}, 0, (longText + "_").c_str());
  EXPECT_EQ(std::string(huge->promptText()), std::string(255, 'x'));
}

// The first reading keeps the order and must give the same bytes, which shows that any later
// difference comes from the draws.
TEST(MCShuffle, EveryReadingShufflesAndCorrectFollows) {
  RandomSource previous = setRandomSource([] { return int16_t(32767); });
  MultiChoiceQstn made(qtest::shapeOf(72), itemOf("She _ home.", {"went", "goes", "go"}, 2));
  const std::string bytes = qtest::bytesOf(made);
  auto same = qtest::readBack<MultiChoiceQstn>(bytes);
  EXPECT_EQ(qtest::bytesOf(*same), bytes);
  // Draws of 0: the choice at step i moves to the end: goes go went, then
  // goes went go.
  setRandomSource([] { return int16_t(0); });
  // The index is 2 before and after, but not in between: when "went" moves to the end, "go" slides
  // to 1, and the next step moves "go" itself to the end. That is why the text at the index is
  // checked too.
  auto shuffled = qtest::readBack<MultiChoiceQstn>(bytes);
  // The source goes back before the assertion below, which would leave the test at once if it
  // failed.
  setRandomSource(previous);
  ASSERT_NE(shuffled, nullptr);
  EXPECT_STREQ(shuffled->data->choices.at(0)->text.cstr(), "goes");
  EXPECT_EQ(shuffled->data->correct, 2);
  EXPECT_STREQ(shuffled->data->choices.at(shuffled->data->correct)->text.cstr(), "go");
  EXPECT_EQ(shuffled->chosen, -1);
  EXPECT_EQ(shuffled->highlighted, 0);
  EXPECT_EQ(shuffled->choiceLayout.size(), 3u);
}

// Try again shuffles the choices as a new reading does, and what was
// chosen goes; the right choice follows its text.
TEST(MCShuffle, StartingAgainShufflesAgainAndForgetsTheChoice) {
  // This draw keeps the order while the exercise is read, so choice 1 is "goes", a wrong answer,
  // when it is chosen below.
  RandomSource previous = setRandomSource([] { return int16_t(32767); });
  auto ex = qtest::exerciseOf<MCExercise>({questionOf({"went", "goes", "go"}, 2).release()}, 50, "Choose.");
  MultiChoiceQstn& q = *ex->question(0);
  q.highlight(1);
  q.chooseHighlighted();
  ex->checkAll();
  ASSERT_EQ(ex->answerMark(0, 0), rsWrong);
  setRandomSource([] { return int16_t(0); });
  ex->startAgain();
  setRandomSource(previous);
  EXPECT_EQ(q.chosen, -1);
  EXPECT_EQ(q.highlighted, 0);
  EXPECT_EQ(ex->answerMark(0, 0), rsNotChecked);
  EXPECT_EQ(typedOf(q, 0), "");
  EXPECT_STREQ(q.data->choices.at(0)->text.cstr(), "goes");
  EXPECT_STREQ(q.data->choices.at(q.data->correct)->text.cstr(), "go");
  EXPECT_EQ(q.data->choices.at(q.data->correct)->bookOrder, 2) << "a choice keeps its place in the book";
  EXPECT_EQ(lineOf(*ex, ex->question(0)->firstLine + 1).substr(0, 22), "    A goes  B went  C ");
}

// Reading shuffles, so the bytes can only match while the fixture keeps the order. The maximum
// score counts blanks, not questions: one in the first sentence and two in the second make 3.
TEST_F(KeepOrder, AnExerciseReadsAndWritesTheSameBytes) {
  auto ex = qtest::exerciseOf<MCExercise>(
      {questionOf({"went", "goes"}, 1).release(), questionOf({"a", "b", "c"}, 2, "Pick _ or _.").release()}, 50,
      "Choose.");
  const std::string bytes = qtest::bytesOf(*ex);
  auto again = qtest::readBack<MCExercise>(bytes);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->question(1)->answerCount, 2);
  EXPECT_EQ(again->totalMaxScore(), 3);
  EXPECT_EQ(qtest::bytesOf(*again), bytes);
}

// With no blank there is no answer to mark, so the check gives rsNotChecked, where an unfilled
// blank would give rsWrong.
TEST(MCShuffle, ABlankLessSentenceHasNothingToChoose) {
  MultiChoiceQstn q(qtest::shapeOf(72), itemOf("No blank.", {"a", "b"}, 0));
  q.chooseHighlighted();
  EXPECT_EQ(q.chosen, -1);
  EXPECT_EQ(q.checkAnswer(), rsNotChecked);
  EXPECT_EQ(textOf(q), "No blank.");
}

}  // namespace
