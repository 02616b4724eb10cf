/*
 * Holds one piece of an answer: its wordings, its points and its links to following pieces, kept
 * as numbers that mean something only in the owner's block list. The building methods reset the
 * owner's cached best score. Scoring is handed to a TransformScorer over the owner's whole graph,
 * so a block without an owner scores 0.
 */
#include "exercise/transform_block.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/stream_checks.h"
#include "exercise/transform.h"
#include "exercise/transform_scoring.h"

TransformBlock::TransformBlock(int16_t points, uint16_t groupNumber) : score(points), group(groupNumber) {}

TransformBlock::~TransformBlock() { delete[] next; }

TStreamable* TransformBlock::build() { return new TransformBlock; }

void TransformBlock::addAlternative(const char* wording) {
  if (wording == nullptr) wording = "";
  alternatives.add(wording);
  maxAltLength = std::max<uint16_t>(maxAltLength, static_cast<uint16_t>(std::strlen(wording)));
  if (owner != nullptr) owner->maxScoreCache = 0;
}

// The number is not checked here, so it may name a block that is added later; successor looks it
// up at each call.
void TransformBlock::addSuccessor(uint16_t blockNumber) {
  auto grown = std::make_unique<uint16_t[]>(nextCount + 1);
  std::copy(next, next + nextCount, grown.get());
  grown[nextCount] = blockNumber;
  delete[] next;
  next = grown.release();
  ++nextCount;
  // read refuses a count above the capacity, so the capacity has to rise with the count.
  nextCapacity = std::max(nextCapacity, nextCount);
  if (owner != nullptr) owner->maxScoreCache = 0;
}

TransformBlock* TransformBlock::successor(int i) const {
  if (owner == nullptr || i < 0 || i >= nextCount) return nullptr;
  return owner->blockAt(next[i]);
}

// The position in the owner's list, which is the number that links use; -1 makes the scoring
// methods return 0.
int TransformBlock::number() const { return owner != nullptr ? owner->blocks.indexOf(this) : -1; }

// The scorer and its memo last for this call only, so nothing is shared between calls.
int TransformBlock::bestScore(uint16_t g) const {
  const int n = number();
  return n < 0 ? 0 : TransformScorer(*owner).best(n, g);
}

int TransformBlock::matchScore(const char* text, uint16_t g, bool anchored) const {
  const int n = number();
  return n < 0 ? 0 : TransformScorer(*owner).match(n, text, g, anchored);
}

// The record does not name the owner; Transform::addBlock sets it once the block has been read.
void* TransformBlock::read(ipstream& is) {
  score = static_cast<int16_t>(is.readWord());
  group = is.readWord();
  is.readWord();  // the stored longest length; recomputed below
  alternatives.read(is);
  maxAltLength = 0;
  for (int i = 0; i < alternatives.getCount(); ++i) {
    maxAltLength = std::max<uint16_t>(maxAltLength, static_cast<uint16_t>(alternatives.lengthAt(i)));
  }
  const uint16_t count = is.readWord();
  const uint16_t capacity = is.readWord();
  if (count > capacity) throw StreamError("block has more successors than slots");
  streamcheck::requireRemaining(is, 2 * std::streamoff{count}, "successor list");
  auto numbers = std::make_unique<uint16_t[]>(count);
  for (int i = 0; i < count; ++i) numbers[i] = is.readWord();
  delete[] next;
  next = numbers.release();
  nextCount = count;
  nextCapacity = capacity;
  return this;
}

void TransformBlock::write(opstream& os) const {
  os.writeWord(static_cast<uint16_t>(score));
  os.writeWord(group);
  os.writeWord(maxAltLength);
  alternatives.write(os);
  os.writeWord(nextCount);
  os.writeWord(nextCapacity);
  for (int i = 0; i < nextCount; ++i) os.writeWord(next[i]);
}
