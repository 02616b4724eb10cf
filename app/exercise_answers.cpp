#include "app/exercise_answers.h"

#include <algorithm>

#include "exercise/accepted_answer.h"
#include "exercise/list_exercise.h"
#include "exercise/multi_choice_question.h"

namespace {

std::string typedText(const ListQstnBase& q, int slot) {
  char text[ListQstnBase::longestAnswer + 1];
  const uint16_t n = q.copyTypedText(slot, text, ListQstnBase::longestAnswer);
  return std::string(text, n);
}

const MultiChoiceQstn* asChoice(const ListQstnBase& q) { return dynamic_cast<const MultiChoiceQstn*>(&q); }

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

bool fits(const ListExBase& exercise, const KeptExercise& kept) {
  if (kept.questions.size() != exercise.questionCount) return false;
  for (int i = 0; i < exercise.questionCount; ++i) {
    const ListQstnBase& q = *exercise.questionAt(i);
    const QuestionAnswers& answers = kept.questions[static_cast<std::size_t>(i)];
    if (answers.slots.size() != q.answerCount) return false;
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
    q.selectAnswer(j);
    if (choice != nullptr) {
      if (answers.choice >= 0) restoreChoice(*choice, answers.choice);
    } else if (!kept.text.empty()) {
      q.setAnswer(kept.text.data(), static_cast<int>(kept.text.size()));
    }
    ListQstnBase::QAnswer& slot = q.answer(j);
    slot.mark = kept.mark;
    const int most = std::max(q.slotMaxScore(j), 0);
    slot.score = static_cast<int16_t>(std::clamp<int>(kept.score, 0, most));
  }
  q.selectAnswer(0);
}

}  // namespace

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

std::vector<WrongAnswer> wrongAnswers(ListExBase& exercise) {
  std::vector<WrongAnswer> wrong;
  for (int i = 0; i < exercise.questionCount; ++i) {
    const ListQstnBase& q = *exercise.questionAt(i);
    for (int j = 0; j < q.answerCount; ++j) {
      if (q.answer(j).mark == rsRight) continue;
      AnswerRef ref;
      exercise.getAnswerRefAt(ref, i, j);
      wrong.push_back(WrongAnswer{ref.text(), learnerText(q, j), acceptedAnswer(q, j)});
    }
  }
  return wrong;
}
