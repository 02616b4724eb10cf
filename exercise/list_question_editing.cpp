// Editing inside the current slot: the typed text grows and shrinks while
// filler underscores keep the slot at least minSlotWidth wide, and the
// delimiters around it are never touched.
#include <algorithm>
#include <cstring>

#include "book/answer_ref.h"
#include "exercise/list_question.h"

namespace {

// Characters the wrapping buffer would translate into something else (a
// backslash becomes a paragraph break) would break the slot's length.
bool fitsInSlot(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  return c >= 0x20 && c != 0x7F && ch != '\\';
}

uint16_t fillersFor(uint16_t minWidth, uint16_t length) {
  return length < minWidth ? static_cast<uint16_t>(minWidth - length) : 0;
}

}  // namespace

void ListQstnBase::moveTo(uint16_t p, bool extend) {
  textBuffer->setCurPtr(std::min(p, textBuffer->bufLen), extend ? smExtend : 0);
}

void ListQstnBase::insertAt(uint16_t p, const char* text, uint16_t n) {
  moveTo(p);
  textBuffer->insertText(text, n, false);
}

void ListQstnBase::removeAt(uint16_t p, uint16_t n) {
  textBuffer->setSelect(p, static_cast<uint16_t>(p + n), false);
  textBuffer->deleteSelect();
}

void ListQstnBase::refill(uint16_t oldLength) {
  const uint16_t cursor = textBuffer->curPtr;
  const uint16_t length = answer(currentAnswer).length;
  const int before = fillersFor(minSlotWidth, oldLength);
  const int after = fillersFor(minSlotWidth, length);
  const auto at = static_cast<uint16_t>(answerStart(currentAnswer) + length);
  if (after < before) {
    removeAt(at, static_cast<uint16_t>(before - after));
  } else if (after > before) {
    static constexpr char filler[] =
        "________________________________________________________________"
        "________________";
    insertAt(at, filler, static_cast<uint16_t>(after - before));
  }
  moveTo(cursor);
}

bool ListQstnBase::cursorInSlot() const {
  const uint16_t start = answerStart(currentAnswer);
  const uint16_t p = textBuffer->curPtr;
  return p >= start && p <= start + answer(currentAnswer).length;
}

const char* ListQstnBase::refusalOf(char ch) const {
  if (answerCount == 0) return "There is no answer to type here.";
  if (!fitsInSlot(ch)) return "This character cannot be typed here.";
  if (answer(currentAnswer).length >= maxAnswerLength) return "This answer is full.";
  return nullptr;
}

int ListQstnBase::typeChar(char ch) {
  if (ListQstnBase::refusalOf(ch) != nullptr) return 0;
  QAnswer& slot = answer(currentAnswer);
  if (!cursorInSlot()) end();
  // A selection made with Shift or the mouse may reach past the typed text
  // into the fillers, the delimiters or the next slot; the buffer would
  // replace all of it by the character.
  moveTo(textBuffer->curPtr);
  const uint16_t lines = textBuffer->limit.y;
  if (!textBuffer->insertChar(ch)) return 0;
  const uint16_t oldLength = slot.length++;
  slot.mark = rsNotChecked;
  refill(oldLength);
  afterEdit(lines);
  return 1;
}

void ListQstnBase::deleteChar(bool backspace) {
  if (answerCount == 0) return;
  QAnswer& slot = answer(currentAnswer);
  if (!cursorInSlot()) end();
  const uint16_t start = answerStart(currentAnswer);
  const uint16_t typedEnd = static_cast<uint16_t>(start + slot.length);
  const uint16_t p = textBuffer->curPtr;
  uint16_t from;
  uint16_t to;
  if (backspace) {
    if (p <= start) return;
    from = std::max(textBuffer->prevChar(p), start);
    to = p;
  } else {
    // Only typed text can go, and Delete never takes an underscore: the
    // fillers and the closing delimiter stay, and so does an underscore
    // typed into the answer (Backspace removes that one).
    if (p >= typedEnd || textBuffer->bufChar(p) == '_') return;
    from = p;
    to = std::min(textBuffer->nextChar(p), typedEnd);
  }
  const uint16_t lines = textBuffer->limit.y;
  removeAt(from, static_cast<uint16_t>(to - from));
  const uint16_t oldLength = slot.length;
  slot.length = static_cast<uint16_t>(slot.length - (to - from));
  slot.mark = rsNotChecked;
  refill(oldLength);
  afterEdit(lines);
}

void ListQstnBase::setAnswer(const char* text, int n) {
  if (answerCount == 0 || n < 0 || n > maxAnswerLength) return;
  char scratch[256];
  for (int i = 0; i < n; ++i) {
    char c = fitsInSlot(text[i]) ? text[i] : ' ';
    if (c == ' ' && fillChar != ' ') c = fillChar;
    scratch[i] = c;
  }
  const int width = std::max<int>(n, minSlotWidth);
  std::memset(scratch + n, '_', width - n);
  QAnswer& slot = answer(currentAnswer);
  const uint16_t start = answerStart(currentAnswer);
  const uint16_t lines = textBuffer->limit.y;
  textBuffer->setSelect(start, static_cast<uint16_t>(start + slotWidth(currentAnswer)), false);
  if (!textBuffer->insertText(scratch, static_cast<uint16_t>(width), false)) {
    moveTo(start);
    return;
  }
  moveTo(start);
  slot.mark = rsNotChecked;
  slot.length = static_cast<uint16_t>(n);
  afterEdit(lines);
}

void ListQstnBase::resetAnswer() {
  if (answerCount == 0) return;
  setAnswer("", 0);
  answer(currentAnswer).mark = rsNotChecked;
  answer(currentAnswer).score = 0;
}

void ListQstnBase::charLeft() {
  if (answerCount == 0) return;
  const uint16_t start = answerStart(currentAnswer);
  const uint16_t p = textBuffer->curPtr;
  if (p > start) moveTo(std::max(textBuffer->prevChar(p), start));
}

void ListQstnBase::charRight() {
  if (answerCount == 0) return;
  const auto typedEnd = static_cast<uint16_t>(answerStart(currentAnswer) + answer(currentAnswer).length);
  const uint16_t p = textBuffer->curPtr;
  if (p < typedEnd) moveTo(std::min(textBuffer->nextChar(p), typedEnd));
}

void ListQstnBase::home() {
  if (answerCount == 0) return;
  moveTo(answerStart(currentAnswer));
}

void ListQstnBase::end() {
  if (answerCount == 0) return;
  moveTo(static_cast<uint16_t>(answerStart(currentAnswer) + answer(currentAnswer).length));
}

void ListQstnBase::wordLeft() {
  if (answerCount == 0) return;
  moveTo(std::max(textBuffer->prevWord(textBuffer->curPtr), answerStart(currentAnswer)));
}

void ListQstnBase::wordRight() {
  if (answerCount == 0) return;
  const auto typedEnd = static_cast<uint16_t>(answerStart(currentAnswer) + answer(currentAnswer).length);
  const uint16_t p = textBuffer->nextWord(textBuffer->curPtr);
  if (p < typedEnd) moveTo(p);
}
