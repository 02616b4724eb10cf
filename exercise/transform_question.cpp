/*
 * Puts a transformation graph behind the answer slots of a list question. Loading or constructing
 * lays out the text from the graph and fixes the maximum score. Checking takes the current slot's
 * text, tidies its spacing, scores it against the graph and stores points and mark in the slot;
 * the advice is built from that stored result, so it needs a check first. Other methods report
 * which blocks an answer hit and copy the paragraph text around a slot.
 */
#include "exercise/transform_question.h"

#include <algorithm>
#include <string>

#include "book/answer_ref.h"
#include "core/spacing.h"

TStreamable* TransformQstn::build() { return new TransformQstn; }

TransformQstn::TransformQstn(const QuestionShape& shape, Transform* graph) : ListQuestion<Transform>(shape, graph) {
  buildText();
}

void* TransformQstn::read(ipstream& is) {
  // The base part comes first in the record, and buildText can run only when the graph has been
  // read too.
  ListQstnBase::read(is);
  readData(is);
  buildText();
  return this;
}

void TransformQstn::buildText() {
  fillChar = ' ';
  if (data) {
    buildSlots(data->text.cstr(), data->text.length());
  } else {
    buildSlots("", 0);
  }
  // The maximum is an unsigned count of points: a graph whose best path
  // sums below zero (the checks refuse one) counts as giving none.
  maxScore = static_cast<uint16_t>(std::max(0, data ? data->maxScore() : 0));
}

void TransformQstn::getSize(TPoint& size) {
  ListQstnBase::getSize(size);
  size.y += 1;  // a blank line below the question
}

void TransformQstn::canonicalAnswer(int slot, char* typed) const {
  copyTypedText(slot, typed, comparedLength);
  // Tidied in place by the same function that prepares the wordings, so that both sides are
  // compared in one form.
  VKStrings::compactSpacing(typed, comparedLength, typed);
}

bool TransformQstn::wouldBeRight(int a) const {
  if (!data || a < 0 || a >= answerCount) return false;
  char typed[comparedLength + 1];
  canonicalAnswer(a, typed);
  return data->score(typed) >= int16_t(maxScore);
}

uint16_t TransformQstn::checkAnswer() {
  if (answerCount == 0) return rsNotChecked;
  char typed[comparedLength + 1];
  canonicalAnswer(currentAnswer, typed);
  const int s = data ? data->score(typed) : 0;
  QAnswer& slot = answer(currentAnswer);
  slot.score = static_cast<int16_t>(s);
  // A partial score is wrong but kept: 3 points of 4 give rsWrong with a score of 3, which advice
  // reports.
  slot.mark = s >= int16_t(maxScore) ? rsRight : rsWrong;
  return slot.mark;
}

// A partly right answer says its points first ("3 of 4 points"), on a line
// of its own above the near miss, if any.
std::string TransformQstn::advice() {
  if (!data || answerCount == 0 || answer(currentAnswer).mark != rsWrong) return {};
  const std::string points = pointsLine(answer(currentAnswer).score, maxScore);
  const std::string nearMiss = nearMissLine();
  // With one part empty the sum is the other alone, without a stray line break.
  if (points.empty() || nearMiss.empty()) return points + nearMiss;
  return points + "\n" + nearMiss;
}

std::string TransformQstn::pointsLine(int score, int maximum) {
  if (score <= 0 || score >= maximum) return {};
  return std::to_string(score) + " of " + std::to_string(maximum) + " points";
}

std::string TransformQstn::nearMissLine() {
  char typed[comparedLength + 1];
  canonicalAnswer(currentAnswer, typed);
  // data is used untested here; advice has checked it before calling.
  int best = data->score(typed);
  NearMiss kind = NearMiss::none;
  for (NearMiss k : nearMissKinds) {
    const int s = data->score(typed, k, codePage());
    // Only a strictly better score changes the kind: 2 for the plain answer, then 3, 4 and 4,
    // keeps the first kind that gave 4.
    if (s > best) {
      best = s;
      kind = k;
    }
  }
  return nearMissAdvice(kind);
}

std::vector<bool> TransformQstn::matchedBlocks(int slot) const {
  if (!data) return {};
  // One false per block, so that the result can still be indexed by block number; without a graph
  // it is empty.
  if (slot < 0 || slot >= answerCount) return std::vector<bool>(static_cast<size_t>(data->blockCount()), false);
  char typed[comparedLength + 1];
  canonicalAnswer(slot, typed);
  return data->match(typed).counted;
}

// Paragraphs are separated by two carriage returns; a single one is a
// line break the wrapping made in place of a blank.
bool TransformQstn::paragraphBreakAt(uint16_t p) const {
  const TCWEditBuffer& b = *textBuffer;
  return p + 1 < b.bufLen && b.bufChar(p) == '\r' && b.bufChar(static_cast<uint16_t>(p + 1)) == '\r';
}

void TransformQstn::copyOut(char* dst, int n, uint16_t from, uint16_t to) const {
  int k = 0;
  for (uint16_t p = from; p < to && k < n; ++p, ++k) {
    const char c = textBuffer->bufChar(p);
    dst[k] = c == '\r' ? ' ' : c;
  }
  // After n characters there is no room for the zero: n = 4 and "abcdef" leave four unterminated
  // bytes.
  if (k < n) dst[k] = '\0';
}

void TransformQstn::textBefore(char* dst, int n, int slot) const {
  if (slot < 0 || slot >= answerCount || n <= 0) return;
  const uint16_t start = answerStart(slot);
  // A start of 0 less 1 would wrap to 65535.
  const uint16_t delimiter = start > 0 ? static_cast<uint16_t>(start - 1) : 0;
  // Moves back until a break stands just before it: from delimiter 20, with returns at 10 and 11,
  // it stops at 12.
  uint16_t from = delimiter;
  while (from >= 2 && !paragraphBreakAt(static_cast<uint16_t>(from - 2))) --from;
  if (from < 2) from = 0;
  // Keeps the end nearest the slot: a paragraph from 12 to delimiter 50 with n = 10 is copied from
  // 40.
  if (delimiter - from > n) from = static_cast<uint16_t>(delimiter - n);
  copyOut(dst, n, from, delimiter);
}

void TransformQstn::textAfter(char* dst, int n, int slot) const {
  if (slot < 0 || slot >= answerCount || n <= 0) return;
  // Start plus width is the closing delimiter: start 11 and width 20 put it at 31, and the text
  // goes on at 32.
  const uint16_t from =
      std::min<uint16_t>(static_cast<uint16_t>(answerStart(slot) + slotWidth(slot) + 1), textBuffer->bufLen);
  uint16_t to = from;
  while (to < textBuffer->bufLen && !paragraphBreakAt(to)) ++to;
  copyOut(dst, n, from, to);
}
