/*
 * Runs a question made of a sentence with a blank, held in the wrapped text buffer, and rows of
 * choices below it. buildText shuffles the choices, builds the slot and, through setWidth, fills
 * choiceLayout. Drawing and locating both read choiceLayout, so it has to follow each change of
 * the choices' order, the width or the number of text lines. highlighted is just a place on the
 * display, while chosen is the choice written into the blank; checking compares chosen with the
 * item's correct index, not the texts.
 */
#include "exercise/multi_choice_question.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "book/answer_ref.h"
#include "core/random.h"

namespace {

constexpr int letterAndBlank = 2;
constexpr int gapBetweenChoices = 2;
constexpr uint16_t promptSize = 256;

// Layout values are kept in 16 bits: a negative number becomes 0 and one above 65535 becomes 65535
// instead of wrapping round.
uint16_t clampColumn(int c) { return static_cast<uint16_t>(std::clamp(c, 0, 0xFFFF)); }
}  // namespace

TStreamable* MultiChoiceQstn::build() { return new MultiChoiceQstn; }

MultiChoiceQstn::MultiChoiceQstn(const QuestionShape& shape, MultiChoice* item)
    : ListQuestion<MultiChoice>(shape, item) {
  buildText();
}

void* MultiChoiceQstn::read(ipstream& is) {
  ListQstnBase::read(is);
  readData(is);
  buildText();
  return this;
}

void MultiChoiceQstn::buildText() {
  if (data) {
    // The book's order can be noted only here, before the shuffle moves the choices.
    for (int i = 0; i < data->choices.getCount(); ++i) data->choices.at(i)->bookOrder = static_cast<uint16_t>(i);
    shuffleChoices(*data, [] { return randomNumber(); });
  }
  // Makes setAnswer write the blanks inside a choice as underscores: "has gone" goes into the slot
  // as "has_gone".
  fillChar = '_';
  if (data) {
    buildSlots(data->text.cstr(), data->text.length());
  } else {
    buildSlots("", 0);
  }
  maxScore = answerCount;
  highlighted = 0;
  chosen = -1;
  // Must be sized before setWidth, because layOutChoices writes its entries by index.
  choiceLayout.assign(static_cast<std::size_t>(choiceCount()), LayoutEntry{});
  layoutWidth = -1;
  setWidth(textBuffer->wrapWidth + indent);
}

void MultiChoiceQstn::getSize(TPoint& size) {
  ListQstnBase::getSize(size);
  size.y = height;
}

void MultiChoiceQstn::setWidth(int w) {
  // The sentence is wrapped first, as its line count gives the first row of the choices.
  ListQstnBase::setWidth(w);
  layOutChoices(textBuffer->wrapWidth);
  layoutWidth = static_cast<int16_t>(std::clamp(w, -1, 0x7FFF));
}

// Choices stand side by side, two blanks apart, as long as they fit; a
// choice wider than the text stands alone on its row.
void MultiChoiceQstn::layOutChoices(int textWidth) {
  int rows = textBuffer->limit.y;
  int col = 0;
  for (int i = 0; i < choiceCount(); ++i) {
    const int start = col;
    // With a width of 20 and texts of 6, 7 and 3 characters, the first choice takes columns 0 to
    // 8, the second 10 to 19, and the third would end at 26, so it opens a new row and ends at 5.
    const int end = start + letterAndBlank + data->choices.at(i)->text.length();
    if (end <= textWidth) {
      choiceLayout[i] = {clampColumn(rows), clampColumn(start), clampColumn(end)};
      col = end + gapBetweenChoices;
    } else if (start > 0) {
      ++rows;
      col = 0;
      // This cannot repeat for one choice: with col at 0 it either fits or takes the branch below.
      --i;  // the same choice again, on the new row
    } else {
      choiceLayout[i] = {clampColumn(rows), 0, clampColumn(end)};
      ++rows;
      col = 0;
    }
  }
  // A row still open is counted here; a choice standing alone has already counted its own.
  if (col > 0) ++rows;
  height = clampColumn(rows + 1);  // a blank line below the choices
}

void MultiChoiceQstn::drawLine(LineRequest& r) {
  const int k = r.line;
  if (k < textBuffer->limit.y) {
    ListQstnBase::drawLine(r);
    return;
  }
  nextDrawLine = -1;
  drawNumberColumn(r, k);
  // No selection unless drawChoiceRow finds the highlighted choice on this line.
  r.selFrom = r.selTo = -1;
  drawChoiceRow(r, k);
}

void MultiChoiceQstn::drawChoiceRow(LineRequest& r, int k) const {
  const uint16_t end = std::min(r.end, lineBufferSize);
  auto put = [&](char c) {
    if (r.put < end) lineBuffer[r.put++] = c;
  };
  for (int i = 0; i < choiceCount(); ++i) {
    const LayoutEntry& e = choiceLayout[i];
    if (e.row != k) continue;
    put(static_cast<char>('A' + i));
    put(' ');
    const VKStrings::String& text = data->choices.at(i)->text;
    for (uint16_t c = 0; c < text.length() && r.put < end; ++c) put(text.cstr()[c]);
    // These two blanks must agree with gapBetweenChoices, or the drawn text would drift from the
    // columns in choiceLayout.
    put(' ');
    put(' ');
    if (i == highlighted && isCurrentQuestion()) {
      r.selFrom = e.start + indent;
      r.selTo = e.end + indent;
    }
  }
}

void MultiChoiceQstn::locate(int x, int y, bool extend) {
  const int column = x - indent;
  // Entries are in row order, so the search can stop at the first row below y.
  for (int i = 0; i < choiceCount() && choiceLayout[i].row <= y; ++i) {
    const LayoutEntry& e = choiceLayout[i];
    // The column just after a choice still counts as part of it; the next choice starts one
    // further on, so two never claim the same column.
    if (e.row == y && e.start <= column && column <= e.end) {
      selectAnswer(currentAnswer);
      highlight(i);
      if (extend) chooseHighlighted();
      return;
    }
  }
  ListQstnBase::locate(x, y, extend);
}

void MultiChoiceQstn::linesChanged(int d) {
  height = clampColumn(height + d);
  // The width is unchanged, so the columns still hold and moving the rows is enough.
  for (LayoutEntry& e : choiceLayout) e.row = clampColumn(e.row + d);
  ListQstnBase::linesChanged(d);
}

void MultiChoiceQstn::resetAnswer() {
  ListQstnBase::resetAnswer();
  chosen = -1;
}

void MultiChoiceQstn::startAgain() {
  ListQstnBase::startAgain();
  if (!data) return;
  // bookOrder is not set again, since the list is no longer in the book's order. The highlight and
  // the layout go by position, so both are renewed after the shuffle.
  shuffleChoices(*data, [] { return randomNumber(); });
  highlighted = 0;
  layOutChoices(textBuffer->wrapWidth);
  nextDrawLine = -1;
  questionFlags |= ufView;
}

bool MultiChoiceQstn::wouldBeRight(int a) const {
  // chosen is tested for -1 before the cast, which would turn it into 65535. Both indexes count in
  // display order, as shuffleChoices keeps correct up to date.
  return a >= 0 && a < answerCount && chosen >= 0 && data && static_cast<uint16_t>(chosen) == data->correct;
}

uint16_t MultiChoiceQstn::checkAnswer() {
  if (answerCount == 0) return rsNotChecked;
  const bool right = wouldBeRight(currentAnswer);
  QAnswer& slot = answer(currentAnswer);
  slot.mark = right ? rsRight : rsWrong;
  slot.score = static_cast<int16_t>(right ? slotMaxScore(currentAnswer) : 0);
  return slot.mark;
}

std::string MultiChoiceQstn::advice() {
  // Gives text only once checkAnswer has marked the slot wrong.
  if (answerCount == 0 || answer(currentAnswer).mark != rsWrong || !data) return {};
  if (chosen < 0 || chosen >= choiceCount()) return {};
  // Shown as running text: the book's line breaks become blanks.
  std::string text = data->choices.at(chosen)->explanation.cstr();
  for (char& c : text)
    if (c == '\\' || c == '\r' || c == '\n') c = ' ';
  return text;
}

void MultiChoiceQstn::highlightPrev() {
  // Goes round from the first choice to the last; highlightNext does the reverse.
  if (choiceCount() > 0) highlighted = static_cast<uint16_t>(highlighted == 0 ? choiceCount() - 1 : highlighted - 1);
  questionFlags |= ufView;
}

void MultiChoiceQstn::highlightNext() {
  if (choiceCount() > 0) highlighted = static_cast<uint16_t>(highlighted + 1 >= choiceCount() ? 0 : highlighted + 1);
  questionFlags |= ufView;
}

void MultiChoiceQstn::highlight(int i) {
  // An index out of range leaves the highlight where it was.
  if (i >= 0 && i < choiceCount()) highlighted = static_cast<uint16_t>(i);
  questionFlags |= ufView;
}

// A choice longer than the slot takes is written as far as it fits.
void MultiChoiceQstn::chooseHighlighted() {
  // Without an item choiceCount is 0, so this test also keeps the null data from being used below.
  if (answerCount == 0 || highlighted >= choiceCount()) return;
  chosen = static_cast<int16_t>(highlighted);
  const VKStrings::String& text = data->choices.at(highlighted)->text;
  setAnswer(text.cstr(), std::min<int>(text.length(), maxAnswerLength));
}

const char* MultiChoiceQstn::promptText() const {
  // One buffer serves every question, so a caller must use or copy the text before the next call.
  static const std::unique_ptr<char[]> prompt(new char[promptSize]);
  const char* text = data ? data->text.cstr() : "";
  const std::size_t length = data ? data->text.length() : 0;
  const char* marker = static_cast<const char*>(std::memchr(text, '_', length));
  const std::size_t before = marker ? static_cast<std::size_t>(marker - text) : length;
  // Each piece is cut to what is left of 255 characters, which keeps the last byte for the closing
  // zero.
  std::size_t n = std::min<std::size_t>(before, promptSize - 1);
  std::memcpy(prompt.get(), text, n);
  if (marker) {
    const std::size_t blank = std::min<std::size_t>(minSlotWidth, promptSize - 1 - n);
    std::memset(prompt.get() + n, '_', blank);
    n += blank;
    const std::size_t rest = std::min<std::size_t>(length - before, promptSize - 1 - n);
    std::memcpy(prompt.get() + n, marker, rest);
    n += rest;
  }
  prompt[n] = '\0';
  return prompt.get();
}
