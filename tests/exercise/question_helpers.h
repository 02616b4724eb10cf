// Building questions and exercises in code and reading their text and
// display lines back, for the tests of the list questions and exercises.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/byte_stream.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/list_exercise.h"
#include "text/edbuf.h"

namespace qtest {

// The whole text of a question's buffer, delimiters and fillers included.
inline std::string textOf(const ListQstnBase& q) {
  std::string s;
  for (uint16_t p = 0; p < q.textBuffer->bufLen; ++p) s += q.textBuffer->bufChar(p);
  return s;
}

// Slot i from its opening to its closing delimiter.
inline std::string slotOf(const ListQstnBase& q, int i) {
  const uint16_t start = q.answerStart(i);
  return textOf(q).substr(start - 1, q.slotWidth(i) + 2);
}

inline std::string typedOf(const ListQstnBase& q, int i) {
  char typed[256];
  q.copyTypedText(i, typed, 255);
  return typed;
}

// Display line `line` of anything with drawLine, as the views ask for it:
// one request carried from line to line.
template <class Model>
std::string lineOf(Model& model, LineRequest& r, int line) {
  r.line = static_cast<uint16_t>(line);
  r.put = r.first;
  model.drawLine(r);
  return std::string(lineBuffer, r.put);
}

template <class Model>
std::string lineOf(Model& model, int line, uint16_t end = lineBufferSize) {
  LineRequest r;
  r.end = end;
  return lineOf(model, r, line);
}

// A gap accepting the given answers.
inline Gap* gapOf(std::initializer_list<const char*> answers, const char* area = "") {
  auto* gap = new Gap(area, 20);
  for (const char* a : answers) gap->answers.add(a);
  return gap;
}

inline GapFillData* gapDataOf(const char* text, std::vector<Gap*> gaps) {
  auto* data = new GapFillData;
  data->text.assign(text);
  for (Gap* g : gaps) data->gaps.add(g);
  return data;
}

inline QuestionShape shapeOf(uint16_t wrapWidth, uint16_t minSlotWidth = 2, uint16_t maxAnswerLength = 255) {
  QuestionShape shape;
  shape.wrapWidth = wrapWidth;
  shape.minSlotWidth = minSlotWidth;
  shape.maxAnswerLength = maxAnswerLength;
  return shape;
}

// A Gap Fill question taking any character into gaps with no answers.
inline std::unique_ptr<GapFillQstn> looseQuestion(const char* text, uint16_t minSlotWidth = 2,
                                                  uint16_t maxAnswerLength = 255, uint16_t wrapWidth = 72) {
  return std::make_unique<GapFillQstn>(shapeOf(wrapWidth, minSlotWidth, maxAnswerLength), gapDataOf(text, {}), 1);
}

inline void typeText(ListQstnBase& q, const std::string& s) {
  for (char c : s) q.typeChar(c);
}

// The record of an exercise and the exercise read back from it.
inline std::string bytesOf(const TStreamable& object) {
  return testbytes::written([&](opstream& os) { os.writePointer(&object); });
}

template <class E>
std::unique_ptr<E> readBack(const std::string& bytes) {
  testbytes::Input in(bytes);
  TStreamable* object = in.stream().readObjectPointer();
  auto* typed = dynamic_cast<E*>(object);
  if (typed == nullptr) delete object;
  return std::unique_ptr<E>(typed);
}

// An exercise of the given questions at `width`, read back from its record
// so that its header is built as from a book.
template <class E>
std::unique_ptr<E> exerciseOf(std::vector<ListQstnBase*> questions, uint16_t width = 40, const char* instructions = "",
                              const char* example = "") {
  E made;
  made.width = width;
  made.instructions.assign(instructions);
  made.example.assign(example);
  for (ListQstnBase* q : questions) made.addQuestion(q);
  return readBack<E>(bytesOf(made));
}

}  // namespace qtest
