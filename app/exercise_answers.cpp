/*
 * Moves a learner's answers between an open list exercise and a KeptExercise record, and builds
 * the report of those answers. captureAnswers reads the exercise into a record; restoreAnswers
 * lets fits compare the whole record with the exercise before it writes anything back. Multi
 * Choice choices travel by book order, since their place on screen can differ from one opening to
 * the next. reportedAnswers and checkedMark both add up checkedScore, so a report and a kept mark
 * follow the same scoring rule.
 */
#include "app/exercise_answers.h"

#include <algorithm>

#include "codec/cp437.h"
#include "exercise/accepted_answer.h"
#include "exercise/list_exercise.h"
#include "exercise/multi_choice_question.h"

namespace {

// The string is built from the returned length, not from a terminator; the buffer has one byte
// more than the limit passed on.
std::string typedText(const ListQstnBase& q, int slot) {
  char text[ListQstnBase::longestAnswer + 1];
  const uint16_t n = q.copyTypedText(slot, text, ListQstnBase::longestAnswer);
  return std::string(text, n);
}

const MultiChoiceQstn* asChoice(const ListQstnBase& q) { return dynamic_cast<const MultiChoiceQstn*>(&q); }

// Turns the index on screen into the choice's bookOrder, which outlives a reshuffle: if the choice
// shown at index 0 has bookOrder 2, the result is 2. An index outside the choices counts as
// nothing chosen and gives -1, which restoreQuestion passes over.
int16_t chosenInBook(const MultiChoiceQstn& q) {
  if (q.chosen < 0 || q.chosen >= q.choiceCount()) return -1;
  return static_cast<int16_t>(q.data->choices.at(q.chosen)->bookOrder);
}

// The learner's text: a chosen choice as it reads, blanks and all.
std::string learnerText(const ListQstnBase& q, int slot) {
  if (const MultiChoiceQstn* choice = asChoice(q);
      choice != nullptr && choice->chosen >= 0 && choice->chosen < choice->choiceCount()) {
    const VKStrings::String& text = choice->data->choices.at(choice->chosen)->text;
    return std::string(text.cstr(), text.length());
  }
  return typedText(q, slot);
}

// Checks the record to the end before restoreAnswers changes anything, so a refusal leaves the
// exercise as it was. restoreQuestion indexes the slots without a check of its own and relies on
// the equal sizes established here.
bool fits(const ListExBase& exercise, const KeptExercise& kept) {
  if (kept.questions.size() != exercise.questionCount) return false;
  for (int i = 0; i < exercise.questionCount; ++i) {
    const ListQstnBase& q = *exercise.questionAt(i);
    const QuestionAnswers& answers = kept.questions[static_cast<std::size_t>(i)];
    if (answers.slots.size() != q.answerCount) return false;
    // With four choices, 0 to 3 pass and 4 refuses the record. A negative choice means none and
    // passes for other kinds of question too.
    if (answers.choice >= 0 && (asChoice(q) == nullptr || answers.choice >= asChoice(q)->choiceCount())) return false;
    for (const SlotAnswer& s : answers.slots) {
      if (s.text.size() > q.maxAnswerLength) return false;
      // Typed text never holds line breaks or the pointer mark; a record
      // with them was not written by the player.
      for (char c : s.text)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
  }
  return true;
}

// Finds the index at which the choice stands in this opening. highlight comes first because
// chooseHighlighted takes no index. When no choice has this bookOrder, nothing is chosen.
void restoreChoice(MultiChoiceQstn& q, int16_t bookOrder) {
  for (int i = 0; i < q.choiceCount(); ++i) {
    if (q.data->choices.at(i)->bookOrder != bookOrder) continue;
    q.highlight(i);
    q.chooseHighlighted();
    return;
  }
}

void restoreQuestion(ListQstnBase& q, const QuestionAnswers& answers) {
  auto* choice = dynamic_cast<MultiChoiceQstn*>(&q);
  for (int j = 0; j < q.answerCount; ++j) {
    const SlotAnswer& kept = answers.slots[static_cast<std::size_t>(j)];
    // setAnswer is not told a slot, so the slot has to be selected beforehand.
    q.selectAnswer(j);
    if (choice != nullptr) {
      if (answers.choice >= 0) restoreChoice(*choice, answers.choice);
    } else if (!kept.text.empty()) {
      q.setAnswer(kept.text.data(), static_cast<int>(kept.text.size()));
    }
    // Mark and score are written after the answer is entered, so the kept values are the last ones
    // the slot receives.
    ListQstnBase::QAnswer& slot = q.answer(j);
    slot.mark = kept.mark;
    // With a maximum of 2, a kept score of 5 becomes 2 and -1 becomes 0. Raising a negative
    // maximum to 0 matters because std::clamp is undefined when its upper bound lies below its
    // lower one.
    const int most = std::max(q.slotMaxScore(j), 0);
    slot.score = static_cast<int16_t>(std::clamp<int>(kept.score, 0, most));
  }
  q.selectAnswer(0);
}

}  // namespace

std::string learnerAnswer(const ListQstnBase& question, int slot) { return learnerText(question, slot); }

KeptExercise captureAnswers(const ListExBase& exercise) {
  KeptExercise kept;
  for (int i = 0; i < exercise.questionCount; ++i) {
    const ListQstnBase& q = *exercise.questionAt(i);
    QuestionAnswers answers;
    if (const MultiChoiceQstn* choice = asChoice(q)) answers.choice = chosenInBook(*choice);
    for (int j = 0; j < q.answerCount; ++j) {
      const ListQstnBase::QAnswer& slot = q.answer(j);
      answers.slots.push_back(SlotAnswer{typedText(q, j), slot.mark, slot.score});
    }
    kept.questions.push_back(std::move(answers));
  }
  return kept;
}

bool restoreAnswers(ListExBase& exercise, const KeptExercise& kept) {
  if (!fits(exercise, kept)) return false;
  for (int i = 0; i < exercise.questionCount; ++i) {
    exercise.selectQuestion(i);
    restoreQuestion(*exercise.questionAt(i), kept.questions[static_cast<std::size_t>(i)]);
  }
  exercise.selectQuestion(0);
  exercise.changeFlags |= ufView | ufLineCount;
  return true;
}

std::string bookTextUtf8(std::string bytes, const codec::CodePage& page) {
  // The cast matters where char is signed: without it, letters from 0x80 up would compare as
  // negative and be blanked too.
  for (char& c : bytes)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return page.toUtf8(bytes);
}

bool anyAnswerChecked(const ListExBase& exercise) {
  for (int i = 0; i < exercise.questionCount; ++i) {
    const ListQstnBase& q = *exercise.questionAt(i);
    for (int j = 0; j < q.answerCount; ++j)
      if (q.answer(j).mark != rsNotChecked) return true;
  }
  return false;
}

namespace {

// An answer edited since it was checked keeps its old score until the next
// check; only a checked answer's score counts.
int checkedScore(const ListQstnBase& q, int slot) {
  return q.answer(slot).mark == rsNotChecked ? 0 : std::max<int>(q.answer(slot).score, 0);
}

// Any value other than rsRight and rsWrong is reported as not checked.
results::Mark markOf(uint16_t mark) {
  if (mark == rsRight) return results::Mark::right;
  return mark == rsWrong ? results::Mark::wrong : results::Mark::notChecked;
}

}  // namespace

// The maximum is that of the whole exercise: 3 points from checked answers in an exercise worth 10
// give 3 of 10, however many slots are still unchecked.
KeptMark checkedMark(ListExBase& exercise, int64_t when) {
  int score = 0;
  for (int i = 0; i < exercise.questionCount; ++i) {
    const ListQstnBase& q = *exercise.questionAt(i);
    for (int j = 0; j < q.answerCount; ++j) score += checkedScore(q, j);
  }
  return KeptMark{when, static_cast<int16_t>(score), static_cast<int16_t>(exercise.totalMaxScore())};
}

results::ReportedExercise reportedAnswers(ListExBase& exercise) {
  results::ReportedExercise report;
  report.outOf = exercise.totalMaxScore();
  for (int i = 0; i < exercise.questionCount; ++i) {
    const ListQstnBase& q = *exercise.questionAt(i);
    // A question without slots has nothing that could clear allChecked, and would otherwise be
    // counted as checked.
    if (q.answerCount == 0) continue;
    ++report.questions;
    bool allChecked = true;
    for (int j = 0; j < q.answerCount; ++j) {
      AnswerRef ref;
      exercise.getAnswerRefAt(ref, i, j);
      results::ReportedAnswer a;
      a.ref = ref.text();
      a.learnersAnswer = bookTextUtf8(learnerText(q, j), exercise.codePage());
      a.acceptedAnswer = bookTextUtf8(acceptedAnswer(q, j), exercise.codePage());
      a.mark = markOf(q.answer(j).mark);
      a.score = checkedScore(q, j);
      a.outOf = std::max(exercise.answerMaxScore(i, j), 0);
      // One unchecked slot is enough to keep the question out of questionsChecked, while the
      // scores of its checked slots still go into the total.
      allChecked = allChecked && a.mark != results::Mark::notChecked;
      report.score += a.score;
      report.answers.push_back(std::move(a));
    }
    if (allChecked) ++report.questionsChecked;
  }
  return report;
}
