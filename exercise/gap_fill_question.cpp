/*
 * Turns a sentence with gaps into editable slots and judges what is typed into them. The
 * constructor and read both end in buildText, which needs the buffer and the data in place. Slot i
 * belongs to gap i of the data, and checking and advice compare the slot's text, after canonical
 * spacing, with that gap's accepted answers. giveFirstLetters fills empty slots and records how
 * many letters it gave, which advice uses later.
 */
#include "exercise/gap_fill_question.h"

#include <cstring>
#include <vector>

#include "book/answer_ref.h"
#include "core/random.h"
#include "core/spacing.h"
#include "exercise/near_miss.h"

bool GapFillQstn::takesWithoutAnyCharacters(char ch, const codec::CodePage& page) {
  return ch == '\'' || page.isLetter(static_cast<uint8_t>(ch));
}

TStreamable* GapFillQstn::build() { return new GapFillQstn; }

GapFillQstn::GapFillQstn(const QuestionShape& shape, GapFillData* item, uint16_t anyCharacters)
    : ListQuestion<GapFillData>(shape, item), anyChars(anyCharacters) {
  buildText();
}

void* GapFillQstn::read(ipstream& is) {
  ListQstnBase::read(is);
  readData(is);
  // The order mirrors write: question part, data object, then this word. buildText comes last
  // because it needs both the buffer and the data.
  anyChars = is.readWord();
  buildText();
  return this;
}

void GapFillQstn::write(opstream& os) const {
  ListQuestion<GapFillData>::write(os);
  os.writeWord(anyChars);
}

void GapFillQstn::buildText() {
  fillChar = ' ';
  if (data) {
    buildSlots(data->text.cstr(), data->text.length());
  } else {
    buildSlots("", 0);
  }
  // Set after buildSlots has counted the slots; each is worth one point, so three gaps give 3.
  maxScore = answerCount;
}

int GapFillQstn::typeChar(char ch) {
  if (anyChars == 0 && !takesWithoutAnyCharacters(ch, codePage())) return 0;
  return ListQstnBase::typeChar(ch);
}

const char* GapFillQstn::refusalOf(char ch) const {
  // The reasons follow the order in which typing fails: no slot at all, a character of the wrong
  // kind, a full gap.
  if (answerCount == 0) return ListQstnBase::refusalOf(ch);
  if (anyChars == 0 && !takesWithoutAnyCharacters(ch, codePage()))
    return "Only letters and the apostrophe go into this gap.";
  if (answer(currentAnswer).length >= maxAnswerLength) return "This gap is full.";
  return ListQstnBase::refusalOf(ch);
}

void GapFillQstn::getSize(TPoint& size) {
  ListQstnBase::getSize(size);
  // The exercise lays questions out by this height, so the extra line moves the next question
  // down; the base drawLine finds no text for it.
  size.y += 1;  // a blank line below the sentence
}

// A slot beyond the gaps (a text with more markers than gaps) has no
// answer to match and is wrong.
const Gap* GapFillQstn::gapAt(int i) const {
  if (!data || i < 0 || i >= data->gaps.getCount()) return nullptr;
  return data->gaps.at(i);
}

void GapFillQstn::canonicalAnswer(int i, char* typed) const {
  copyTypedText(i, typed, comparedLength);
  VKStrings::normalSpacing(typed, comparedLength, typed);
}

bool GapFillQstn::wouldBeRight(int a) const {
  const Gap* gap = gapAt(a);
  if (gap == nullptr || a >= answerCount) return false;
  char typed[comparedLength + 1];
  canonicalAnswer(a, typed);
  for (int k = 0; k < gap->answers.getCount(); ++k)
    if (std::strcmp(typed, gap->answers.at(k)) == 0) return true;
  return false;
}

uint16_t GapFillQstn::checkAnswer() {
  if (answerCount == 0) return rsNotChecked;
  const bool right = wouldBeRight(currentAnswer);
  QAnswer& slot = answer(currentAnswer);
  slot.mark = right ? rsRight : rsWrong;
  slot.score = static_cast<int16_t>(right ? slotMaxScore(currentAnswer) : 0);
  return slot.mark;
}

std::string GapFillQstn::advice() {
  if (answerCount == 0 || answer(currentAnswer).mark != rsWrong) return {};
  const Gap* gap = gapAt(currentAnswer);
  if (gap == nullptr) return {};
  char typed[comparedLength + 1];
  canonicalAnswer(currentAnswer, typed);
  // Tested before the near misses, so that a repeated beginning gets its own explanation.
  if (typedWholeAfterGivenLetters(typed))
    return lettersGiven(currentAnswer) == 1 ? "The first letter is given." : "The first letters are given.";
  return nearMissAdvice(nearMissOf(typed, gap->answers, codePage()));
}

// With "h" given and "house" accepted, a typed "hhouse" qualifies: what follows the given letter
// is the whole answer, and the typed text begins as that answer does.
bool GapFillQstn::typedWholeAfterGivenLetters(const char* typed) const {
  const int given = lettersGiven(currentAnswer);
  const Gap* gap = gapAt(currentAnswer);
  if (given <= 0 || gap == nullptr || std::strlen(typed) <= static_cast<std::size_t>(given)) return false;
  const char* rest = typed + given;
  for (int k = 0; k < gap->answers.getCount(); ++k) {
    const char* accepted = gap->answers.at(k);
    if (std::strcmp(rest, accepted) == 0 && std::strncmp(typed, accepted, static_cast<std::size_t>(given)) == 0)
      return true;
  }
  return false;
}

int GapFillQstn::lettersGiven(int i) const {
  // The vector stays empty until giveFirstLetters first fills a slot, hence the size test.
  return i >= 0 && static_cast<std::size_t>(i) < givenLetters_.size() ? givenLetters_[static_cast<std::size_t>(i)] : 0;
}

const char* GapFillQstn::randomAnswer(int i) const {
  const Gap* gap = gapAt(i);
  if (gap == nullptr || gap->answers.getCount() == 0) return nullptr;
  return gap->answers.at(randomIndexBelow(gap->answers.getCount(), randomNumber()));
}

void GapFillQstn::giveFirstLetters(int n) {
  if (n <= 0 || answerCount == 0) return;
  const int remembered = currentAnswer;
  for (int i = 0; i < answerCount; ++i) {
    // A gap that already holds text keeps it.
    if (answer(i).length > 0) continue;
    const char* chosen = randomAnswer(i);
    if (chosen == nullptr) continue;
    // Half is rounded down: with n = 3, "house" gives "ho" and "cat" gives "c". A one-letter
    // answer gives nothing, so it is never revealed whole.
    const int j = std::min<int>(n, static_cast<int>(std::strlen(chosen)) / 2);
    if (j <= 0) continue;
    // setAnswer writes into the current slot, so the slot must be selected first.
    selectAnswer(i);
    setAnswer(chosen, j);
    if (givenLetters_.size() < static_cast<std::size_t>(answerCount)) givenLetters_.resize(answerCount, 0);
    givenLetters_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(j);
  }
  // Selected again even when it is the slot last filled: the cursor goes
  // after the letters given, where the learner goes on typing the word.
  selectAnswer(remembered);
}
