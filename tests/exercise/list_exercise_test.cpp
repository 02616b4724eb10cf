/*
 * Checks how a gap-fill exercise ties its questions together: moving between answer slots,
 * reporting change flags, placing questions below a header, scoring, clicks and the stream record.
 * The tests build an exercise from separate questions, type into a question's current slot and
 * read the outcome back through the exercise. Typing goes to the question but navigation goes to
 * the exercise, so nextAnswer has to come before typing into the next slot. Flags stay set until
 * cleared, so a test that looks at the effect of one step clears them first. The record tests turn
 * an exercise into bytes and back, or assemble bytes by hand so that count and contents can
 * disagree.
 */
#include "exercise/list_exercise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/answer_ref.h"
#include "core/px_bounds.h"
#include "exercise/damaged_records.h"
#include "exercise/mc_exercise.h"
#include "exercise/question_helpers.h"

namespace {

using qtest::exerciseOf;
using qtest::gapDataOf;
using qtest::gapOf;
using qtest::lineOf;
using qtest::slotOf;
using qtest::typedOf;
using qtest::typeText;

// Returns a bare pointer that no test deletes; it is meant to go straight into exerciseOf. In
// `text` an underscore marks the place of a gap, and `gaps` lists the accepted answers in the same
// order.
GapFillQstn* gapQuestion(const char* text, std::vector<Gap*> gaps) {
  return new GapFillQstn(qtest::shapeOf(72), gapDataOf(text, std::move(gaps)), 0);
}

// Question 0 has two gaps, question 1 one.
std::unique_ptr<GapFillListEx> twoQuestions(const char* instructions = "", const char* example = "") {
  // The 40 is the width of the exercise in columns; the layout test gets it back as the x of
  // getSize.
  return exerciseOf<GapFillListEx>(
      {gapQuestion("He _ and _.", {gapOf({"came"}), gapOf({"went"})}), gapQuestion("She _.", {gapOf({"stayed"})})}, 40,
      instructions, example);
}

// getAnswerRef fills an object supplied by the caller, so this wrapper turns it into a value that
// can be used inside an expectation.
AnswerRef refOf(Exercise& ex) {
  AnswerRef ref;
  ex.getAnswerRef(ref);
  return ref;
}

std::string refText(Exercise& ex) { return refOf(ex).text(); }

TEST(ListNavigation, MovesFromSlotToSlotAcrossQuestions) {
  auto ex = twoQuestions();
  AnswerRef ref = refOf(*ex);
  // The indices in the reference count from 0 but its text counts from 1, so question 0, answer 0
  // reads "1.1". Question 1 has a single slot and reads just "2", without an answer part.
  EXPECT_EQ(ref.question, 0);
  EXPECT_EQ(ref.answer, 0);
  EXPECT_EQ(ref.questionStyle, 3);
  EXPECT_EQ(ref.answerStyle, 3);
  EXPECT_EQ(refText(*ex), "1.1");
  ex->nextAnswer();
  EXPECT_EQ(refText(*ex), "1.2");
  // Slot 1 is the last of question 0, so this step leaves the question and lands on slot 0 of
  // question 1.
  ex->nextAnswer();
  EXPECT_EQ(ex->curQuestion, 1);
  EXPECT_EQ(refText(*ex), "2");
  ex->nextAnswer();  // the last slot of the last question
  EXPECT_EQ(refText(*ex), "2");
  ex->prevAnswer();
  EXPECT_EQ(refText(*ex), "1.2");
  ex->prevAnswer();
  ex->prevAnswer();  // the first slot of the first question
  EXPECT_EQ(refText(*ex), "1.1");
}

TEST(ListNavigation, ThePointerMarkFollowsTheCurrentSlot) {
  auto ex = twoQuestions();
  ListQstnBase& q0 = *ex->questionAt(0);
  ListQstnBase& q1 = *ex->questionAt(1);
  // The mark takes the place of the slot's first underscore instead of adding a character, so the
  // slot stays four columns wide and the text does not shift when the mark moves.
  EXPECT_EQ(slotOf(q0, 0), "\x10___");
  EXPECT_EQ(slotOf(q0, 1), "____");
  EXPECT_EQ(slotOf(q1, 0), "____");
  ex->nextAnswer();
  ex->nextAnswer();
  EXPECT_EQ(slotOf(q0, 1), "____");
  EXPECT_EQ(slotOf(q1, 0), "\x10___");
  EXPECT_NE(ex->getFlags() & ufView, 0);  // the mark left another question
  // Question 0 was left at its slot 1, yet the mark comes back on slot 0: selecting a question
  // starts at its first slot.
  ex->selectQuestion(0);
  EXPECT_EQ(slotOf(q0, 0), "\x10___");
  EXPECT_EQ(slotOf(q1, 0), "____");
}

TEST(ListNavigation, QuestionsWithoutSlotsArePassedOver) {
  auto ex = exerciseOf<GapFillListEx>(
      {gapQuestion("A _.", {gapOf({"a"})}), gapQuestion("Just read.", {}), gapQuestion("C _.", {gapOf({"c"})})});
  // One step goes from question 0 to question 2, because question 1 offers no slot to stop at. The
  // step back skips it in the same way.
  ex->nextAnswer();
  EXPECT_EQ(ex->curQuestion, 2);
  ex->prevAnswer();
  EXPECT_EQ(ex->curQuestion, 0);
  // Unlike stepping, selecting by index can reach the question without slots. An empty gap would
  // be judged rsWrong, so rsNotChecked shows that there was nothing to check.
  ex->selectQuestion(1);
  EXPECT_EQ(ex->checkCurrent(), rsNotChecked);
  // One point for each of the two gaps; the question without slots adds nothing.
  EXPECT_EQ(ex->totalMaxScore(), 2);
  ex->checkAll();
  EXPECT_EQ(ex->totalScore(), 0);
}

TEST(ListNavigation, OutOfRangeIndicesAreIgnored) {
  auto ex = twoQuestions();
  // Valid indices are 0 and 1, so 2 is the first one past the end. Both calls must leave the
  // current question as it was.
  ex->selectQuestion(2);
  ex->selectQuestion(-1);
  EXPECT_EQ(ex->curQuestion, 0);
  // Filled with ones beforehand, so that isNone can only hold if the call really emptied the
  // reference.
  AnswerRef ref{1, 1, 1, 1};
  ex->getAnswerRefAt(ref, ex->questionCount, 0);
  EXPECT_TRUE(ref.isNone());
  // Question 1 exists but has only answer 0, so here it is the answer index that is out of range.
  ex->getAnswerRefAt(ref, 1, 1);
  EXPECT_TRUE(ref.isNone());
  ex->getAnswerRefAt(ref, 0, 1);
  EXPECT_EQ(ref.text(), "1.2");
  // The two getters differ on a bad answer index: the score is simply 0, while asking for the mark
  // throws PXBounds. Callers of answerMark must check the index first.
  EXPECT_EQ(ex->answerScore(0, 5), 0);
  EXPECT_THROW(ex->answerMark(0, 5), PXBounds);
}

TEST(ListFlags, TheCurrentQuestionsChangesAreReportedAndCleared) {
  auto ex = twoQuestions();
  // clearFlags returns the flags that are left after clearing, not the ones it removed. That is
  // why clearing other bits below still gives ufView, and clearing ufView itself then gives 0.
  EXPECT_EQ(ex->clearFlags(0xFFFF), 0);
  // One character fits into the empty slot without a new line, so the change asks for an update
  // but must not report a new line count.
  ex->questionAt(0)->typeChar('a');
  EXPECT_NE(ex->getFlags() & ufUpdate, 0);
  EXPECT_EQ(ex->getFlags() & ufLineCount, 0);
  ex->clearFlags(0xFFFF);
  // The flag is set directly on question 1 while question 0 is current; getFlags merges in only
  // the current question's flags, so it stays unseen.
  ex->questionAt(1)->questionFlags |= ufView;  // not the current question
  EXPECT_EQ(ex->getFlags() & ufView, 0);
  ex->questionAt(0)->questionFlags |= ufView;
  EXPECT_EQ(ex->clearFlags(ufUpdate | ufLine) & ufView, ufView);
  EXPECT_EQ(ex->clearFlags(ufView), 0);
  ex->setWidth(30);
  EXPECT_NE(ex->getFlags() & ufLineCount, 0);
}

TEST(ListLayout, QuestionsStandBelowTheHeader) {
  auto ex = twoQuestions("Fill the gaps.", "He went.");
  // "Fill the gaps.", a blank paragraph line, "Example: He went.", then
  // the blank line that separates the header from the questions.
  ASSERT_EQ(ex->headerHeight(), 4);
  EXPECT_EQ(lineOf(*ex, 0), "Fill the gaps.");
  EXPECT_EQ(lineOf(*ex, 1), "");
  EXPECT_EQ(lineOf(*ex, 2), "Example: He went.");
  EXPECT_EQ(lineOf(*ex, 3), "");
  // The number column takes four columns, " 1  ", before the text. The period of "_." gets a blank
  // in front of it, since a slot is set apart from the text around it.
  EXPECT_EQ(lineOf(*ex, 4), std::string(" 1  He \x10___ and ____ ."));
  EXPECT_EQ(lineOf(*ex, 5), "    ");
  EXPECT_EQ(lineOf(*ex, 6), " 2  She ____ .");
  EXPECT_EQ(ex->questionAt(1)->firstLine, 6);
  TPoint size;
  ex->getSize(size);
  EXPECT_EQ(size, (TPoint{40, 8}));
  TPoint cursor;
  ex->getCursor(cursor);
  // The first 4 is the number column. In the text "He " fills columns 0 to 2 and the slot's
  // leading underscore column 3, so typing starts at column 4. The row is 4 because the header
  // comes first.
  EXPECT_EQ(cursor, (TPoint{4 + 4, 4}));
}

TEST(ListLayout, WithoutHeaderTheFirstQuestionStartsAtTheTop) {
  auto ex = twoQuestions();
  EXPECT_EQ(ex->questionAt(0)->firstLine, 0);
  EXPECT_EQ(ex->totalLines, 4);
}

TEST(ListLayout, AQuestionThatGrowsMovesTheOnesBelow) {
  auto ex = twoQuestions();
  ListQstnBase& q0 = *ex->questionAt(0);
  ex->setWidth(24);
  // Taken after setWidth, since the new width may itself move questions. At this width question 0
  // still fits on one line, which the formula below relies on.
  const int before = ex->questionAt(1)->firstLine;
  typeText(q0, "abcdefghijklmnopqrst");
  EXPECT_GT(q0.textBuffer->limit.y, 1);
  // One text line was already counted in `before`, so question 1 moves down only by the additional
  // lines: with limit.y of 2 it moves by 1.
  EXPECT_EQ(ex->questionAt(1)->firstLine, before + q0.textBuffer->limit.y - 1);
  EXPECT_NE(ex->getFlags() & ufLineCount, 0);
  // Clearing the answer shrinks the slot again, and the question below must move back up with it.
  ex->clearAnswer(0, 0);
  EXPECT_EQ(ex->questionAt(1)->firstLine, before);
}

TEST(ListLayout, ANarrowerWidthRewrapsEverything) {
  auto ex = twoQuestions("Fill the gaps in these sentences.");
  const int linesAt40 = ex->totalLines;
  ex->clearFlags(0xFFFF);
  ex->setWidth(12);
  EXPECT_GT(ex->totalLines, linesAt40);
  EXPECT_NE(ex->getFlags() & ufLineCount, 0);
  const ListQstnBase& q1 = *ex->questionAt(1);
  const ListQstnBase& q0 = *ex->questionAt(0);
  EXPECT_EQ(q0.firstLine, ex->headerHeight());
  // The 1 is the blank line that closes question 0. The positions must be worked out anew from the
  // rewrapped height, not carried over from width 40.
  EXPECT_EQ(q1.firstLine, q0.firstLine + q0.textBuffer->limit.y + 1);
}

TEST(ListDrawing, SequentialDrawingGivesTheLinesOfRandomAccess) {
  std::vector<ListQstnBase*> questions;
  for (int i = 0; i < 12; ++i)
    questions.push_back(gapQuestion("The learners _ the long sentence _ two lines.", {gapOf({"a"}), gapOf({"b"})}));
  auto ex = exerciseOf<GapFillListEx>(questions, 30, "Read the sentences and fill in the gaps.");
  std::vector<std::string> forwards;
  // This one request is passed along for the whole forward run, so whatever it keeps from one line
  // to the next is put to use. The backward loop passes no request and therefore draws a line
  // without its predecessor.
  LineRequest r;
  r.end = lineBufferSize;
  // The blanks a run of lines carries in front of `first` look the same
  // on the screen as the blanks a line pads with.
  auto shown = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
  // Runs two lines past the end, so that drawing below the last question is covered too. A line of
  // blanks only is trimmed to "": find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // everything is erased.
  for (int y = 0; y < ex->totalLines + 2; ++y) forwards.push_back(shown(lineOf(*ex, r, y)));
  for (int y = ex->totalLines + 1; y >= 0; --y) {
    EXPECT_EQ(shown(lineOf(*ex, y)), forwards[y]) << "line " << y;
  }
  EXPECT_EQ(forwards[ex->totalLines], "");
}

TEST(ListChecking, ScoresAddUpAndMarksClearWithoutLosingText) {
  auto ex = twoQuestions();
  typeText(*ex->questionAt(0), "came");
  ex->nextAnswer();
  // "gone" is a wrong answer on purpose; the gap accepts "went". The total is therefore 2 of 3,
  // and question 0 has 1 of 2.
  typeText(*ex->questionAt(0), "gone");
  ex->nextAnswer();
  typeText(*ex->questionAt(1), "stayed");
  EXPECT_EQ(ex->checkCurrent(), rsRight);
  ex->checkAll();
  EXPECT_EQ(ex->totalScore(), 2);
  EXPECT_EQ(ex->totalMaxScore(), 3);
  EXPECT_EQ(ex->questionScore(0), 1);
  EXPECT_EQ(ex->questionMaxScore(0), 2);
  EXPECT_EQ(ex->answerMaxScore(0, 1), 1);
  EXPECT_EQ(ex->answerMark(0, 1), rsWrong);
  // checkAll goes through both questions but must leave the user at the one that was current
  // before.
  EXPECT_EQ(ex->curQuestion, 1);
  // Removing the marks takes the scores with them, while the typed text stays. clearAnswer below
  // removes text, and only that of the one slot named.
  ex->clearAllMarks();
  EXPECT_EQ(ex->totalScore(), 0);
  EXPECT_EQ(ex->answerMark(0, 0), rsNotChecked);
  EXPECT_EQ(typedOf(*ex->questionAt(0), 1), "gone");
  ex->clearAnswer(0, 1);
  EXPECT_EQ(typedOf(*ex->questionAt(0), 1), "");
  EXPECT_EQ(typedOf(*ex->questionAt(0), 0), "came");
}

// The review asks how the answers Mark current did not check stand: each
// is judged as a check would judge it, and nothing is marked.
TEST(ListChecking, AnAnswerIsJudgedAsACheckWouldJudgeItWithoutMarkingIt) {
  auto ex = twoQuestions();
  typeText(*ex->questionAt(0), "came");
  ex->nextAnswer();
  typeText(*ex->questionAt(0), "gone");
  ListQstnBase& q = *ex->questionAt(0);
  EXPECT_TRUE(q.wouldBeRight(0));
  EXPECT_FALSE(q.wouldBeRight(1));
  EXPECT_FALSE(ex->questionAt(1)->wouldBeRight(0)) << "empty";
  EXPECT_EQ(ex->answerMark(0, 0), rsNotChecked);
  EXPECT_EQ(ex->answerMark(0, 1), rsNotChecked);
  EXPECT_EQ(refText(*ex), "1.2") << "the current answer stays";
  // A real check afterwards has to agree with what wouldBeRight foretold for both slots.
  ex->checkAll();
  EXPECT_EQ(ex->answerMark(0, 0), rsRight);
  EXPECT_EQ(ex->answerMark(0, 1), rsWrong);
}

// Try again: every answer and mark goes, in every question, and the
// exercise stands as a fresh reading does.
TEST(ListChecking, StartingAgainEmptiesEverythingAndGoesBackToTheFirstAnswer) {
  auto ex = twoQuestions("Fill in the gaps.");
  // The size is measured before anything is typed, as the state startAgain has to restore.
  const TPoint shape = [&] {
    TPoint s;
    ex->getSize(s);
    return s;
  }();
  // With this answer question 0 needs 46 columns: "He " 3, the slot 28 + 2, " and " 5, "_went_" 6
  // and " ." 2. That is more than the exercise's 40, so it wraps. The answer is also wrong, which
  // leaves 2 points.
  typeText(*ex->questionAt(0), "came back home late at night");
  ex->nextAnswer();
  typeText(*ex->questionAt(0), "went");
  ex->nextAnswer();
  typeText(*ex->questionAt(1), "stayed");
  ex->checkAll();
  ASSERT_EQ(ex->totalScore(), 2);
  // Typing and checking have set flags of their own; clearing them here leaves the last
  // expectation to see only those of startAgain.
  ex->clearFlags(0xFFFF);
  ex->startAgain();
  EXPECT_EQ(ex->totalScore(), 0);
  for (int q = 0; q < ex->questionCount; ++q)
    for (int a = 0; a < ex->answerCount(q); ++a) {
      EXPECT_EQ(ex->answerMark(q, a), rsNotChecked);
      EXPECT_EQ(typedOf(*ex->questionAt(q), a), "");
      EXPECT_EQ(ex->answerScore(q, a), 0);
    }
  EXPECT_EQ(refText(*ex), "1.1");
  EXPECT_EQ(slotOf(*ex->questionAt(0), 0), "\x10__\x5f") << "the pointer mark is back on the first answer";
  EXPECT_EQ(slotOf(*ex->questionAt(1), 0), "___\x5f");
  TPoint now;
  ex->getSize(now);
  EXPECT_EQ(now.y, shape.y) << "the long answer's lines are gone";
  // A newly built exercise gives the expected position, so the test does not depend on a fixed
  // line number.
  EXPECT_EQ(ex->questionAt(1)->firstLine, twoQuestions("Fill in the gaps.")->questionAt(1)->firstLine);
  EXPECT_NE(ex->getFlags() & 0x04, 0) << "the whole view is drawn again";
}

TEST(ListLocate, AClickMakesItsQuestionCurrent) {
  auto ex = twoQuestions("Fill the gaps.");
  const int q1Line = ex->questionAt(1)->firstLine;
  ex->clearFlags(0xFFFF);
  // Past the four number columns, column 5 of "She ____ ." lies inside the slot, which covers
  // columns 4 to 7.
  ex->locate(4 + 5, q1Line, false);
  EXPECT_EQ(ex->curQuestion, 1);
  EXPECT_EQ(slotOf(*ex->questionAt(1), 0), "\x10___");
  EXPECT_EQ(slotOf(*ex->questionAt(0), 0), "____");
  EXPECT_NE(ex->getFlags() & ufView, 0);
  ex->locate(0, 0, false);  // in the header: question 0, its current slot
  EXPECT_EQ(ex->curQuestion, 0);
}

TEST(ListRecord, WritingWhatWasReadGivesTheSameBytes) {
  auto ex = twoQuestions("Fill the gaps.", "He went.");
  // Title and info get values of their own, so that losing either in reading or writing shows up
  // in the byte comparison.
  ex->exInfo = 0x12345678;
  ex->title.assign("Past tense");
  const std::string bytes = qtest::bytesOf(*ex);
  auto again = qtest::readBack<GapFillListEx>(bytes);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->questionCount, 2);
  EXPECT_EQ(qtest::bytesOf(*again), bytes);
}

// `count` is written as given and not derived from `questions`, so a record can claim more
// questions than it holds.
std::string exerciseRecord(uint16_t count, const std::string& questions) {
  using testbytes::text;
  using testbytes::tvString;
  using testbytes::word;
  return std::string("\x02[") + tvString("GFllListEx") + std::string(4, '\0') + word(40) + text("") + text("") +
         text("") + word(10) + word(count) + questions + "]";
}

TEST(ListRecord, AnAbsurdQuestionCountIsRefused) {
  EXPECT_THROW(qtest::readBack<GapFillListEx>(exerciseRecord(0xFFFF, "")), StreamError);
  // Zero questions is a valid record, unlike the huge count above. Moving, checking and drawing
  // must then cope with having no current question.
  auto empty = qtest::readBack<GapFillListEx>(exerciseRecord(0, ""));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->questionCount, 0);
  empty->nextAnswer();
  empty->checkAll();
  EXPECT_EQ(empty->checkCurrent(), rsNotChecked);
  EXPECT_EQ(lineOf(*empty, 0), "");
}

TEST(ListRecord, QuestionsOfAnotherKindAreRefused) {
  auto mc = std::make_unique<MultiChoice>();
  mc->text.assign("She _.");
  mc->choices.add(new Choice("went", ""));
  // release() gives up the unique_ptr's hold on the data as it is passed to the question, so it is
  // not deleted a second time here.
  MultiChoiceQstn other(qtest::shapeOf(72), mc.release());
  // The question's bytes are well formed; only its type does not suit this exercise. The next case
  // has a single zero byte where the question should begin.
  EXPECT_THROW(qtest::readBack<GapFillListEx>(exerciseRecord(1, qtest::bytesOf(other))), StreamError);
  EXPECT_THROW(qtest::readBack<GapFillListEx>(exerciseRecord(1, std::string(1, '\0'))), StreamError);
}

TEST(ListRecord, DamagedRecordsAreReadOrRefused) {
  auto ex = exerciseOf<GapFillListEx>(
      {gapQuestion("A _ b _.", {gapOf({"x"}), gapOf({"y"})}), gapQuestion("C _.", {gapOf({"z"})})}, 30, "Do it.");
  const std::string bytes = qtest::bytesOf(*ex);
  damaged::expectCutsRefused(bytes);
  damaged::expectDamageSurvived(bytes, [](TStreamable& object) {
    // Damage may turn the record into an object of another class. The cast then gives null, and
    // there is nothing more to try.
    auto* read = dynamic_cast<ListExBase*>(&object);
    if (read == nullptr) return;
    // Three slots need only two steps, so four also run past the last one. No results are
    // compared, because damaged contents may legitimately differ; the calls just have to complete.
    for (int i = 0; i < 4; ++i) read->nextAnswer();
    read->checkAll();
    read->totalScore();
    for (int y = 0; y < read->totalLines; ++y) lineOf(*read, y);
  });
}

}  // namespace
