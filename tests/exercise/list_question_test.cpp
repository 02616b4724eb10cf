/*
 * Checks a single list question: how underscore markers become answer slots in its text, how
 * typing, deleting and the cursor are confined to those slots, and how checking, drawing and the
 * stream record treat them. A slot is its typed text between two delimiters, padded to a minimum
 * width, so edits move the slots behind it and the expected offsets follow from the laid-out text.
 * Edits and cursor moves act on the current slot, which selectAnswer or a click changes. Loose
 * questions serve for editing, while tests that need the pointer mark or highlight put the
 * question into an exercise. Offsets count from 0 in the text, and screen columns add 4 for the
 * question number.
 */
#include "exercise/list_question.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "book/answer_ref.h"
#include "exercise/damaged_records.h"
#include "exercise/question_helpers.h"
#include "exercise/transform_question.h"

namespace {

using qtest::lineOf;
using qtest::looseQuestion;
using qtest::slotOf;
using qtest::textOf;
using qtest::typedOf;
using qtest::typeText;

// firstStart is the offset where typing begins, one past the slot's leading underscore. In "He
// ____ to school." the slot begins at 3, so the value is 4.
struct LayoutCase {
  const char* text;
  const char* laidOut;
  uint16_t firstStart;
};

class SlotLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(SlotLayout, MarkersBecomeSlotsSeparatedByBlanks) {
  auto q = looseQuestion(GetParam().text);
  EXPECT_EQ(textOf(*q), GetParam().laidOut);
  EXPECT_EQ(q->answerStart(0), GetParam().firstStart);
  // The padding underscores are not part of the answer, so an empty slot has length 0 although it
  // is four characters wide.
  EXPECT_EQ(q->answer(0).length, 0);
}

// A blank is added only where the slot would touch other text: "x_y" gains one on both sides,
// which puts the slot at 2 and its typing position at 3, while "_ _" keeps its single blank. The
// prefix names these cases Table/SlotLayout, apart from the plain SlotLayout tests below.
INSTANTIATE_TEST_SUITE_P(Table, SlotLayout,
                         testing::Values(LayoutCase{"He _ to school.", "He ____ to school.", 4},
                                         LayoutCase{"x_y", "x ____ y", 3}, LayoutCase{"_", "____", 1},
                                         LayoutCase{"_.", "____ .", 1}, LayoutCase{"_ _", "____ ____", 1}));

TEST(SlotLayout, SeveralSlotsAreNumbered) {
  auto one = looseQuestion("He _ home.");
  EXPECT_EQ(one->answerNumbering, 0);
  auto two = looseQuestion("_ _");
  EXPECT_EQ(two->answerCount, 2);
  EXPECT_EQ(two->answerNumbering, 3);
  // In "____ ____" the second slot begins at 5, after four underscores and a blank, so its typing
  // position is 6.
  EXPECT_EQ(two->answerStart(1), 6);
}

TEST(SlotLayout, ATextWithoutMarkersHasNoSlotAndIgnoresEditing) {
  auto q = looseQuestion("Read this.");
  EXPECT_EQ(q->answerCount, 0);
  // typeChar returns 0 when nothing was typed. The calls that follow have no slot to act on
  // either, and the comparison at the end shows that none of them touched the text.
  EXPECT_EQ(q->typeChar('a'), 0);
  q->deleteChar(true);
  q->setAnswer("xy", 2);
  q->resetAnswer();
  q->charLeft();
  q->wordRight();
  q->locate(6, 0, false);
  q->checkAllAnswers();
  EXPECT_EQ(q->selectAnswer(0), 0);
  EXPECT_EQ(q->checkAnswer(), rsNotChecked);
  EXPECT_EQ(textOf(*q), "Read this.");
}

TEST(SlotEditing, TypingFillsTheSlotThenWidensIt) {
  auto q = looseQuestion("_");
  // The minimum leaves room for two characters between the delimiters. "a" and "ab" use up that
  // room; "c" no longer fits, and the slot grows to five. A loose question shows no pointer mark,
  // so its slot starts with an underscore.
  const char* after[] = {"_a__", "_ab_", "_abc_"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(q->typeChar("abc"[i]), 1);
    EXPECT_EQ(slotOf(*q, 0), after[i]);
  }
  // Backspace undoes the widening, but the slot does not shrink below its minimum: the last two
  // deletions give "____".
  q->deleteChar(true);
  EXPECT_EQ(slotOf(*q, 0), "_ab_");
  EXPECT_EQ(typedOf(*q, 0), "ab");
  q->deleteChar(true);
  q->deleteChar(true);
  EXPECT_EQ(textOf(*q), "____");
}

TEST(SlotEditing, LaterSlotsFollowTheEditedOne) {
  auto q = looseQuestion("_ and _");
  typeText(*q, "abcdef");
  EXPECT_EQ(textOf(*q), "_abcdef_ and ____");
  // "_abcdef_" covers offsets 0 to 7 and " and " 8 to 12, so the second slot begins at 13 and its
  // text at 14. Empty, the first slot would have put it at 10.
  EXPECT_EQ(q->answerStart(1), 14);
  q->selectAnswer(1);
  typeText(*q, "xy");
  q->selectAnswer(0);
  q->setAnswer("", 0);
  // The first slot shrinks by four characters, and the second moves left with its typed text
  // intact.
  EXPECT_EQ(textOf(*q), "____ and _xy_");
  EXPECT_EQ(typedOf(*q, 1), "xy");
}

TEST(SlotEditing, AFullSlotIgnoresMoreCharacters) {
  // The arguments are the minimum slot width, 2, and the greatest answer length, 3.
  auto q = looseQuestion("_", 2, 3);
  typeText(*q, "abcd");
  EXPECT_EQ(typedOf(*q, 0), "abc");
  // Too long an answer is refused as a whole: the old "abc" stays and is not replaced by "fou".
  q->setAnswer("four", 4);
  EXPECT_EQ(typedOf(*q, 0), "abc");
}

TEST(SlotEditing, CharactersTheTextWouldTranslateAreRefused) {
  auto q = looseQuestion("_");
  EXPECT_EQ(q->typeChar('\\'), 0);
  EXPECT_EQ(q->typeChar('\r'), 0);
  // This is the character the pointer mark is drawn with.
  EXPECT_EQ(q->typeChar('\x10'), 0);
  EXPECT_EQ(slotOf(*q, 0), "____");
}

TEST(SlotEditing, BackspaceAndDeleteStayInsideTheTypedText) {
  auto q = looseQuestion("_");
  typeText(*q, "a_c");   // a typed underscore is text like any other
  q->deleteChar(false);  // at the end of the typed text
  EXPECT_EQ(typedOf(*q, 0), "a_c");
  q->home();
  q->deleteChar(true);  // at the start of the slot
  EXPECT_EQ(typedOf(*q, 0), "a_c");
  // The cursor now stands between "a" and the typed underscore, the character that Delete would
  // take.
  q->charRight();
  q->deleteChar(false);  // Delete keeps an underscore, typed or not
  EXPECT_EQ(slotOf(*q, 0), "_a_c_");
  q->charRight();
  q->deleteChar(true);  // Backspace takes it
  EXPECT_EQ(slotOf(*q, 0), "_ac_");
  // Backspace has left the cursor between "a" and "c", so Delete takes the "c". The next Delete
  // meets only padding and changes nothing.
  q->deleteChar(false);
  EXPECT_EQ(slotOf(*q, 0), "_a__");
  q->deleteChar(false);
  EXPECT_EQ(slotOf(*q, 0), "_a__");
}

TEST(SlotEditing, SetAnswerReplacesTheWholeAnswerAndClearsTheMark) {
  auto q = looseQuestion("He _ home.");
  // With a fill character set, blanks in a given answer are replaced by it, so "go on" is stored
  // as "go_on". The test after this one shows the blank kept without it.
  q->fillChar = '_';
  // One character longer than the "go on" that follows, so a leftover of the old answer would be
  // seen.
  typeText(*q, "xyzzy1");
  q->answer(0).mark = rsRight;
  q->answer(0).score = 1;
  q->setAnswer("go on", 5);
  EXPECT_EQ(slotOf(*q, 0), "_go_on_");
  EXPECT_EQ(q->answer(0).mark, rsNotChecked);
  // setAnswer drops the mark but leaves the score; only resetAnswer below sets the score back to 0
  // as well.
  EXPECT_EQ(q->answer(0).score, 1);
  EXPECT_EQ(q->textBuffer->curPtr, q->answerStart(0));
  q->resetAnswer();
  EXPECT_EQ(textOf(*q), "He ____ home.");
  EXPECT_EQ(q->answer(0).score, 0);
}

TEST(SlotEditing, BlanksStayWithoutAFillCharacter) {
  auto q = looseQuestion("_");
  q->setAnswer("go on", 5);
  EXPECT_EQ(typedOf(*q, 0), "go on");
}

TEST(SlotCursor, MovesOnlyInsideTheTypedText) {
  auto q = looseQuestion("He _ to school.");
  typeText(*q, "has gone");
  const uint16_t start = q->answerStart(0);
  // A reference, so the expectations below read the cursor as it stands after the latest move and
  // not a copy taken here.
  const uint16_t& cursor = q->textBuffer->curPtr;
  // "has gone" is 8 characters long, so the cursor stands at its end. The second word begins 4 in,
  // which is where the word moves stop.
  EXPECT_EQ(cursor, start + 8);
  q->charRight();
  EXPECT_EQ(cursor, start + 8);
  q->wordLeft();
  EXPECT_EQ(cursor, start + 4);
  q->wordLeft();
  EXPECT_EQ(cursor, start);
  q->wordLeft();
  q->charLeft();
  EXPECT_EQ(cursor, start);
  q->wordRight();
  EXPECT_EQ(cursor, start + 4);
  q->wordRight();  // the next word would lie behind the answer
  EXPECT_EQ(cursor, start + 4);
  q->end();
  EXPECT_EQ(cursor, start + 8);
  q->home();
  q->charRight();
  EXPECT_EQ(cursor, start + 1);
}

TEST(SlotCursor, AClickSelectsTheSlotUnderIt) {
  auto q = looseQuestion("_ and _");
  q->selectAnswer(1);
  typeText(*q, "abc");
  q->locate(4 + 2, 0, false);  // column 2 of the text: inside slot 0
  EXPECT_EQ(q->currentAnswer, 0);
  EXPECT_EQ(q->textBuffer->curPtr, q->answerStart(0));  // not past its typed text
  // The text is "____ and _abc_", so column 12 is the "c", two past the second slot's start at 10.
  q->locate(4 + 12, 0, false);
  EXPECT_EQ(q->currentAnswer, 1);
  EXPECT_EQ(q->textBuffer->curPtr, q->answerStart(1) + 2);
  q->locate(4 + 6, 0, false);  // on "and": the current slot again
  EXPECT_EQ(q->currentAnswer, 1);
  // A click on plain text does not keep the cursor's old place: it goes to the end of the typed
  // text, from start + 2 to start + 3.
  EXPECT_EQ(q->textBuffer->curPtr, q->answerStart(1) + 3);
}

TEST(SlotCursor, AnExtendingClickSelectsTypedText) {
  auto q = looseQuestion("_");
  typeText(*q, "abcd");
  // Typing left the cursor behind "abcd", at start + 4. The extending click lands on column 2,
  // which is start + 1, and the selection covers "bcd" between the two.
  q->locate(4 + 2, 0, true);
  EXPECT_EQ(q->textBuffer->selStart, q->answerStart(0) + 1);
  EXPECT_EQ(q->textBuffer->selEnd, q->answerStart(0) + 4);
}

TEST(SlotChecking, CheckingAllComesBackToTheCurrentSlot) {
  auto q = std::make_unique<GapFillQstn>(
      qtest::shapeOf(72), qtest::gapDataOf("_ _ _", {qtest::gapOf({"a"}), qtest::gapOf({"b"}), qtest::gapOf({"c"})}),
      0);
  // The middle slot is made current, so that ending up on the first or the last slot after the
  // check would be noticed.
  q->selectAnswer(1);
  q->typeChar('b');
  q->checkAllAnswers();
  EXPECT_EQ(q->currentAnswer, 1);
  EXPECT_EQ(q->answer(0).mark, rsWrong);
  EXPECT_EQ(q->answer(1).mark, rsRight);
  EXPECT_EQ(q->answer(2).mark, rsWrong);
}

TEST(SlotChecking, EditingACheckedSlotTakesItsMarkButNotItsScore) {
  auto q = std::make_unique<GapFillQstn>(qtest::shapeOf(72), qtest::gapDataOf("_", {qtest::gapOf({"ab"})}), 0);
  typeText(*q, "ab");
  q->checkAnswer();
  q->typeChar('c');
  EXPECT_EQ(q->answer(0).mark, rsNotChecked);
  EXPECT_EQ(q->answer(0).score, 1) << "the score stays until the next check";
  q->checkAnswer();
  EXPECT_EQ(q->answer(0).mark, rsWrong);
  // The text is "ab" again, the right answer, but an edit does not bring back a mark; that takes
  // another check.
  q->deleteChar(true);
  EXPECT_EQ(q->answer(0).mark, rsNotChecked);
}

// Spans of a line as (from, to, style) triples.
std::vector<std::tuple<int, int, LineStyle>> spansOf(const LineRequest& r) {
  std::vector<std::tuple<int, int, LineStyle>> out;
  for (int i = 0; i < r.spanCount; ++i) out.emplace_back(r.spans[i].from, r.spans[i].to, r.spans[i].style);
  return out;
}

TEST(QuestionDrawing, SlotsCarryTheirMarksAndTheCurrentOneItsHighlight) {
  // " 1  " then "_ab_ _cd_ ____ _e__": slots typed from columns 5, 10, 15 and 20.
  auto ex = qtest::exerciseOf<GapFillListEx>({looseQuestion("_ _ _ _").release()}, 40);
  ListQstnBase& q = *ex->questionAt(0);
  const char* typed[] = {"ab", "cd", "", "e"};
  for (int i = 0; i < 4; ++i) {
    q.selectAnswer(i);
    typeText(q, typed[i]);
  }
  // The marks are set after the typing, because typing into a slot clears its mark. Selecting
  // slots later on leaves them alone.
  q.answer(0).mark = rsRight;
  q.answer(1).mark = rsWrong;
  q.answer(3).mark = rsWrong;
  using S = LineStyle;
  // Spans run from `from` up to but not including `to`. They cover the slot's inner width rather
  // than the typed length, so the single "e" at column 20 still gets 20 to 22.
  const struct {
    int current;
    std::vector<std::tuple<int, int, LineStyle>> spans;
  } cases[] = {
      // The current slot unchecked: its width is highlighted.
      {2, {{5, 7, S::right}, {10, 12, S::wrong}, {15, 17, S::current}, {20, 22, S::wrong}}},
      // The current slot checked: its mark, and its delimiters highlighted.
      {0, {{5, 7, S::right}, {4, 5, S::current}, {7, 8, S::current}, {10, 12, S::wrong}, {20, 22, S::wrong}}},
  };
  for (const auto& c : cases) {
    q.selectAnswer(c.current);
    LineRequest r;
    r.end = lineBufferSize;
    const std::string line = lineOf(q, r, 0);
    // The literal is split after \x10 because a hex escape takes in as many hex digits as follow,
    // and "a" and "b" are such digits. substr(4) skips the number column.
    ASSERT_EQ(line.substr(4), std::string(c.current == 0 ? "\x10"
                                                           "ab_ _cd_ ____ _e__"
                                                         : "_ab_ _cd_ \x10___ _e__"));
    EXPECT_EQ(spansOf(r), c.spans) << c.current;
  }
  // Another question is current: no slot here is highlighted.
  auto other = qtest::exerciseOf<GapFillListEx>({looseQuestion("_").release(), looseQuestion("_").release()}, 40);
  // The slot of question 0 is still the current one within its own question, but the highlight
  // also needs the question to be the exercise's current one.
  other->selectQuestion(1);
  LineRequest r;
  r.end = lineBufferSize;
  lineOf(*other->questionAt(0), r, 0);
  EXPECT_EQ(r.spanCount, 0);
}

TEST(QuestionDrawing, NumberColumnThenText) {
  std::vector<ListQstnBase*> questions;
  for (int i = 0; i < 10; ++i) questions.push_back(looseQuestion("She _ to the station early.", 2, 255).release());
  auto ex = qtest::exerciseOf<GapFillListEx>(questions, 20);
  ListQstnBase& first = *ex->questionAt(0);
  ListQstnBase& tenth = *ex->questionAt(9);
  // The whole sentence does not fit beside the number column at width 20, so it wraps before
  // "station". The later line starts with four blanks in place of the number.
  ASSERT_EQ(first.textBuffer->limit.y, 2);
  LineRequest r;
  r.end = lineBufferSize;
  EXPECT_EQ(lineOf(first, r, 0), std::string(" 1  She \x10___ to the"));
  EXPECT_EQ(lineOf(first, r, 1), "    station early.");
  // A number of two digits uses the column that is blank in " 1", so the text begins in the same
  // place for the tenth question.
  EXPECT_EQ(lineOf(tenth, r, 0), "10  She ____ to the");
  EXPECT_EQ(lineOf(tenth, r, 1), "    station early.");
}

TEST(QuestionDrawing, TheLineIsCutAtTheEndOfTheArea) {
  auto q = looseQuestion("He _ home.");
  // Attached without an exercise, the question still gets index 0 and so draws the number 1. The
  // last argument of lineOf limits the columns: 2 ends inside the number column, 6 after "He".
  q->attach(nullptr, 0);
  EXPECT_EQ(lineOf(*q, 0, 2), " 1");
  EXPECT_EQ(lineOf(*q, 0, 6), " 1  He");
}

TEST(QuestionDrawing, ALineBeyondTheTextIsTheNumberColumnOnly) {
  auto q = looseQuestion("He _ home.");
  EXPECT_EQ(lineOf(*q, 1), "    ");
}

TEST(QuestionSize, CursorAndSizeIncludeTheNumberColumn) {
  auto q = looseQuestion("He _ home.");
  q->typeChar('x');
  TPoint cursor;
  q->getCursor(cursor);
  // After typing, the text is "He _x__ home."; the cursor stands behind the "x" at column 5.
  EXPECT_EQ(cursor, (TPoint{4 + 5, 0}));
  // Leaves five columns for the text, so "He", "_x__" and "home." each take a line of their own.
  q->setWidth(4 + 5);
  TPoint size;
  q->getSize(size);
  EXPECT_EQ(size.y, 3 + 1);  // the lines and the blank line of a Gap Fill question
}

// The words must stand in the order in which the question reads them. The parameters are the
// values that the tests below vary; the fixed 60 comes back as the wrap width.
std::string questionPart(uint16_t indent, uint16_t minSlot, uint16_t maxLength, uint16_t bookmarks) {
  using testbytes::word;
  return word(0) + word(indent) + word(minSlot) + word(maxLength) + word(60) + word(0x3F) + word(bookmarks);
}

// The gap data is a complete object nested inside the question's record, with a class name and
// closing bracket of its own.
std::string gapQuestionRecord(const std::string& part, const std::string& sentence) {
  using testbytes::text;
  using testbytes::tvString;
  using testbytes::word;
  return std::string("\x02[") + tvString("GapFillQstn") + part + "\x02[" + tvString("GFllData") + text(sentence) +
         word(0) + "]" + word(1) + "]";
}

TEST(QuestionRecord, TheQuestionPartIsReadAndWrittenBack) {
  const std::string bytes = gapQuestionRecord(questionPart(4, 3, 40, 4), "He _ home.");
  auto q = qtest::readBack<GapFillQstn>(bytes);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->indent, 4);
  EXPECT_EQ(q->minSlotWidth, 3);
  EXPECT_EQ(q->maxAnswerLength, 40);
  EXPECT_EQ(q->textBuffer->wrapWidth, 60);
  // The index is not taken from the record: a question that has just been read belongs to no
  // exercise yet and has -1.
  EXPECT_EQ(q->questionIndex, -1);
  EXPECT_EQ(q->textBuffer->canUndo, 1);  // as every buffer is made
  // A minimum width of 3 plus the two delimiters gives five underscores. The slot is laid out
  // after reading, from the marker in the stored sentence.
  EXPECT_EQ(textOf(*q), "He _____ home.");
  EXPECT_EQ(qtest::bytesOf(*q), bytes);
}

TEST(QuestionRecord, ShapesNoSlotFitsAreRefused) {
  // In turn the slot width, the answer length, the indent and the bookmark count are out of bounds
  // while the other values stay ordinary. Without a bookmark the one slot of the sentence has no
  // place.
  for (const std::string& part : {questionPart(4, 81, 40, 4), questionPart(4, 2, 256, 4), questionPart(81, 2, 40, 4),
                                  questionPart(4, 2, 40, 0)}) {
    EXPECT_THROW(qtest::readBack<GapFillQstn>(gapQuestionRecord(part, "He _ home.")), StreamError);
  }
  // Without slots no bookmark is needed.
  EXPECT_NE(qtest::readBack<GapFillQstn>(gapQuestionRecord(questionPart(4, 2, 40, 0), "No gap.")), nullptr);
}

TEST(QuestionRecord, DamagedRecordsAreReadOrRefused) {
  // Two bookmarks serve the two gaps, and the backslash puts a character into the sentence that
  // typeChar would refuse.
  const std::string bytes = gapQuestionRecord(questionPart(4, 2, 40, 2), "A _ b\\c _.");
  damaged::expectCutsRefused(bytes);
  damaged::expectDamageSurvived(bytes, [](TStreamable& object) {
    auto* read = dynamic_cast<ListQstnBase*>(&object);
    if (read == nullptr) return;
    ListQstnBase& q = *read;
    typeText(q, "abc");
    q.deleteChar(true);
    q.checkAllAnswers();
    // Asks for four lines whatever the height of the text, so lines beyond its end are drawn as
    // well.
    for (int k = 0; k < 4; ++k) lineOf(q, k);
  });
}

}  // namespace
