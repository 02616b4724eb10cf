/*
 * Keeps a question's text and its typed answers in one edit buffer, with a bookmark where each
 * slot's text begins and a QAnswer for its length, mark and score. buildSlots turns the markers
 * into slots once createBuffer has made the buffer. Checking and resetting work on the current
 * slot, so loops over the slots select each one in turn and then settle on the remembered or first
 * slot. An edit that changes the number of lines reaches the exercise through afterEdit and
 * linesChanged.
 */
#include "exercise/list_question.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "book/answer_ref.h"
#include "exercise/list_exercise.h"

namespace {

constexpr char underscores[] =
    "________________________________________"
    "________________________________________";
// addAnswerSlot copies minSlotWidth characters out of this text, so it must be as long as the
// widest slot allowed.
static_assert(sizeof(underscores) - 1 == ListQstnBase::widestSlot);

bool isSpaceChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

ListQstnBase::ListQstnBase(const QuestionShape& shape) { createBuffer(shape); }

ListQstnBase::~ListQstnBase() = default;

void ListQstnBase::createBuffer(const QuestionShape& shape) {
  indent = shape.indent;
  minSlotWidth = shape.minSlotWidth;
  maxAnswerLength = shape.maxAnswerLength;
  // The limits are tested before the buffer is made, for shapes from a stream and from code alike.
  if (minSlotWidth > widestSlot) throw StreamError("answer slot wider than 80 columns");
  if (maxAnswerLength > longestAnswer) throw StreamError("answer slot longer than 255 characters");
  if (indent > widestIndent) throw StreamError("question number column wider than 80 columns");
  textBuffer = std::make_unique<TCWEditBuffer>(shape.growMask, shape.wrapWidth, shape.growMask, shape.bookmarkLimit);
  if (!textBuffer->isValid()) throw std::bad_alloc();  // no memory for the question's text
}

// Restores the shape and an empty buffer only. The derived class reads its data afterwards and
// then calls buildSlots, which counts the slots up from the zero set here.
void* ListQstnBase::read(ipstream& is) {
  owner = nullptr;
  questionIndex = nextDrawLine = -1;
  answerCount = currentAnswer = answerNumbering = questionFlags = 0;
  fillChar = ' ';
  reservedWord = is.readWord();
  QuestionShape shape;
  shape.indent = is.readWord();
  shape.minSlotWidth = is.readWord();
  shape.maxAnswerLength = is.readWord();
  shape.wrapWidth = is.readWord();
  shape.growMask = is.readWord();
  shape.bookmarkLimit = is.readWord();
  createBuffer(shape);
  return this;
}

void ListQstnBase::write(opstream& os) const {
  os.writeWord(reservedWord);
  os.writeWord(indent);
  os.writeWord(minSlotWidth);
  os.writeWord(maxAnswerLength);
  // A question without a buffer writes zeros, so the record keeps its number of words.
  os.writeWord(textBuffer ? textBuffer->wrapWidth : 0);
  os.writeWord(textBuffer ? textBuffer->growMask : 0);
  os.writeWord(textBuffer && textBuffer->bookmarks ? textBuffer->bookmarks->limit : 0);
}

void ListQstnBase::buildSlots(const char* text, uint16_t length) {
  TCWEditBuffer& b = *textBuffer;
  if (length > 0 && !b.insertText(text, length, false)) throw StreamError("question text too long");
  b.setCurPtr(0, 0);
  for (;;) {
    // Each search goes on from the cursor, which addAnswerSlot leaves behind the slot it wrote;
    // otherwise the underscores of that slot would be taken for new markers.
    const int32_t at = b.search("_", efCaseSensitive);
    if (at < 0) break;
    const auto p = static_cast<uint16_t>(at);
    b.setSelect(p, static_cast<uint16_t>(p + 1), false);
    b.deleteSelect();
    addAnswerSlot();
  }
  selectAnswer(0);
}

// Writes a slot at the cursor: delimiter, filler, delimiter, with a blank on either side where the
// text has none. With a width of 2, "I _ home" becomes "I ____ home" with the slot's text starting
// at 3, and "(_)" becomes "( ____ )".
int ListQstnBase::addAnswerSlot() {
  TCWEditBuffer& b = *textBuffer;
  answers.add(new QAnswer);
  bool fits = true;
  if (b.curPtr > 0 && !isSpaceChar(b.bufChar(static_cast<uint16_t>(b.curPtr - 1)))) fits = b.insertChar(' ');
  fits = fits && b.insertChar('_');
  // Set right after the opening delimiter, so the bookmark is where typed text begins and the
  // delimiter is at the position before it.
  fits = fits && b.setBookmark(static_cast<int16_t>(answerCount));
  fits = fits && (minSlotWidth == 0 || b.insertText(underscores, minSlotWidth, false));
  fits = fits && b.insertChar('_');
  if (fits && b.curPtr < b.bufLen && !isSpaceChar(b.bufChar(b.curPtr))) fits = b.insertChar(' ');
  if (!fits) throw StreamError("question text too long for its answer slots");
  ++answerCount;
  if (answerCount > 1) answerNumbering = 3;
  return answerCount;
}

// Until a question is attached it has no book to ask, and code page 437 stands in.
const codec::CodePage& ListQstnBase::codePage() const { return owner ? owner->codePage() : codec::cp437(); }

void ListQstnBase::attach(ListExBase* exercise, int index) {
  if (index < 0) return;
  owner = exercise;
  questionIndex = static_cast<int16_t>(index);
}

bool ListQstnBase::isCurrentQuestion() const {
  return owner != nullptr && questionIndex >= 0 && owner->curQuestion == questionIndex;
}

uint16_t ListQstnBase::answerStart(int i) const { return textBuffer->bookmarks->positionOf(static_cast<int16_t>(i)); }

// The slot grows with its text but never shrinks below the minimum: with a minimum of 2, one
// letter gives 2 and five letters give 5.
uint16_t ListQstnBase::slotWidth(int i) const { return std::max(minSlotWidth, answer(i).length); }

uint16_t ListQstnBase::copyTypedText(int i, char* dst, uint16_t max) const {
  const uint16_t n = std::min(answer(i).length, max);
  const uint16_t start = answerStart(i);
  for (uint16_t k = 0; k < n; ++k) {
    const char c = textBuffer->bufChar(static_cast<uint16_t>(start + k));
    dst[k] = (c == '\r' || c == '\n') ? ' ' : c;
  }
  dst[n] = '\0';
  return n;
}

void ListQstnBase::replaceCharAt(uint16_t p, char ch) {
  TCWEditBuffer& b = *textBuffer;
  if (p >= b.bufLen || b.bufChar(p) == ch) return;
  // Replacing one character by one leaves the bookmarks where they are.
  b.setSelect(p, static_cast<uint16_t>(p + 1), false);
  b.insertText(&ch, 1, false);
}

// Moves the pointer mark as well as the selection: the old slot's delimiter becomes an underscore,
// and the new one gets the mark only if this is the current question. Selecting the same slot
// again is therefore useful, as it brings the mark up to date and puts the cursor after the typed
// text. An index out of range changes nothing.
int ListQstnBase::selectAnswer(int a) {
  if (a < 0 || a >= answerCount) return 0;
  if (currentAnswer < answerCount && answerStart(currentAnswer) > 0)
    replaceCharAt(static_cast<uint16_t>(answerStart(currentAnswer) - 1), '_');
  currentAnswer = static_cast<uint16_t>(a);
  const uint16_t start = answerStart(a);
  if (isCurrentQuestion() && start > 0) replaceCharAt(static_cast<uint16_t>(start - 1), pointerMark);
  // Comes last because replacing the delimiters works through the buffer's selection.
  moveTo(static_cast<uint16_t>(start + answer(a).length));
  nextDrawLine = -1;
  return 1;
}

void ListQstnBase::getCursor(TPoint& cursor) {
  cursor.x = textBuffer->curPos.x + indent;
  cursor.y = textBuffer->curPos.y;
}

void ListQstnBase::getSize(TPoint& size) {
  size.x = textBuffer->limit.x + indent;
  size.y = textBuffer->limit.y;
}

void ListQstnBase::setWidth(int w) {
  // At least one column is left for text: a width of 80 with an indent of 4 wraps at 76, a width
  // of 3 at 1.
  textBuffer->wrapWidth = static_cast<uint16_t>(std::clamp(w - int(indent), 1, 0xFFFF));
  textBuffer->reformat();
  nextDrawLine = -1;
}

void ListQstnBase::drawNumberColumn(LineRequest& r, int k) const {
  const uint16_t end = std::min(r.end, lineBufferSize);
  if (k == 0) {
    r.first = 0;
    r.put = 0;
    char number[16];
    std::snprintf(number, sizeof number, "%2d  ", questionIndex + 1);
    // A number too long for the column is cut, and a short one is padded: with an indent of 4,
    // question 7 shows " 7  " and question 100 shows "100 ".
    const auto shown = std::min<std::size_t>(std::strlen(number), indent);
    for (uint16_t c = 0; c < indent && r.put < end; ++c) lineBuffer[r.put++] = c < shown ? number[c] : ' ';
    return;
  }
  // Continuation lines: the blanks of the number column stay in the line
  // buffer from one line to the next, so they are written once per run.
  if (indent < r.first) {
    r.first = indent;
  } else {
    // With an indent of 4 and first at 0, columns 0 to 3 are blanked and first becomes 4; a next
    // line that arrives with first at 4 writes no blanks.
    const uint16_t column = std::min(indent, end);
    if (r.first < column) std::memset(lineBuffer + r.first, ' ', column - r.first);
    r.first = std::max(r.first, column);
  }
  r.put = r.first;
}

void ListQstnBase::drawLine(LineRequest& r) {
  const int k = r.line;
  drawNumberColumn(r, k);
  TCWEditBuffer& b = *textBuffer;
  // A derived question may report more lines than its text has, as a blank line below it; such a
  // line gets no text.
  if (k >= b.limit.y) {
    r.selFrom = r.selTo = -1;
    nextDrawLine = -1;
    return;
  }
  // Taken before the buffer writes the line, since the spans are measured from where its text
  // begins.
  const uint16_t origin = std::min(r.put, lineBufferSize);
  // Continuing from the line before is valid only while the text is unchanged, so selecting,
  // editing and rewrapping reset nextDrawLine to -1.
  if (k == nextDrawLine) {
    b.formatNextLine(r);
  } else {
    b.formatFirstLine(r);
  }
  nextDrawLine = static_cast<int16_t>(k + 1);
  addSlotSpans(r, origin);
}

// The slot's width between its delimiters. A checked slot takes the colour
// of its mark; the slot being edited is highlighted, and when it is checked
// as well its delimiters are highlighted instead, so that both show.
void ListQstnBase::addSlotSpans(LineRequest& r, uint16_t origin) const {
  const TCWEditBuffer& b = *textBuffer;
  // Positions are clamped to the line, so a slot wrapped over two lines gets its own span on each
  // of them.
  auto columnOf = [&](uint16_t p) { return origin + b.charPos(r.start, std::clamp(p, r.start, r.stop)); };
  auto add = [&](uint16_t from, uint16_t to, LineStyle style) {
    if (to <= r.start || from >= r.stop) return;
    r.addSpan(columnOf(from), columnOf(to), style);
  };
  const bool current = isCurrentQuestion();
  for (int i = 0; i < answerCount; ++i) {
    const uint16_t start = answerStart(i);
    if (start == 0) continue;  // a slot always follows its delimiter
    const auto open = static_cast<uint16_t>(start - 1);
    // For a slot starting at 3 with a width of 2, the delimiters are at 2 and 5.
    const auto close = static_cast<uint16_t>(start + slotWidth(i));
    const uint16_t mark = answer(i).mark;
    const bool edited = current && i == currentAnswer;
    if (mark == rsRight || mark == rsWrong) {
      add(start, close, mark == rsRight ? LineStyle::right : LineStyle::wrong);
      if (edited) {
        add(open, start, LineStyle::current);
        add(close, static_cast<uint16_t>(close + 1), LineStyle::current);
      }
    } else if (edited) {
      add(start, close, LineStyle::current);
    }
  }
}

void ListQstnBase::locate(int x, int y, bool extend) {
  if (answerCount == 0) return;
  TCWEditBuffer& b = *textBuffer;
  if (y >= 0 && y < b.limit.y) {
    const auto column = static_cast<uint16_t>(std::clamp(x - int(indent), 0, 0xFFFF));
    const uint16_t p = b.ptrAt(column, static_cast<uint16_t>(y));
    for (int i = 0; i < answerCount; ++i) {
      const uint16_t start = answerStart(i);
      if (start <= p && p < start + slotWidth(i)) {
        selectAnswer(i);
        // selectAnswer puts the cursor at the end of the text, so the clicked place is set after
        // it. A click on the filler goes to the end of what was typed: with start 3, one letter
        // and a width of 5, position 6 becomes 4.
        moveTo(std::min<uint16_t>(p, static_cast<uint16_t>(start + answer(i).length)), extend);
        return;
      }
    }
  }
  // A click beside the slots keeps the current one and returns the cursor to the end of its text.
  selectAnswer(currentAnswer);
}

void ListQstnBase::startAgain() {
  for (int i = 0; i < answerCount; ++i) {
    selectAnswer(i);
    resetAnswer();
  }
  if (answerCount > 0) selectAnswer(0);
}

void ListQstnBase::checkAllAnswers() {
  if (answerCount == 0) return;
  const int remembered = currentAnswer;
  for (int i = 0; i < answerCount; ++i) {
    selectAnswer(i);
    checkAnswer();
  }
  // checkAnswer judges the current slot, so the loop has moved the selection; the learner's slot
  // is restored here.
  selectAnswer(remembered);
}

void ListQstnBase::afterEdit(uint16_t linesBefore) {
  nextDrawLine = -1;
  // Converted to int first, so that a loss of lines comes out negative: from 5 lines to 4 gives
  // -1.
  const int d = int(textBuffer->limit.y) - int(linesBefore);
  if (d != 0) linesChanged(d);
}

void ListQstnBase::linesChanged(int) {
  // The difference is not needed, because relayout measures the heights again and moves the
  // questions below this one.
  if (owner != nullptr) owner->relayout(questionIndex);
}
