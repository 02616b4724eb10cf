/*
 * Builds the answer graph in code or from a stream, and turns an answer into points by taking the
 * best result over the roots. Roots and links name blocks by their position in the block list. A
 * graph from a stream is checked for bad numbers, cycles and depth once it is complete, before
 * scoring recurses through it. Scoring is left to a TransformScorer made for each request, while
 * the best obtainable score is cached until a building method resets it.
 */
#include "exercise/transform.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/stream_checks.h"
#include "exercise/transform_scoring.h"

namespace {

// Start value for the best over the roots; starting at 0 would hide a best score below zero.
constexpr int noRoot = std::numeric_limits<int>::min();

// Clamps instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
int16_t saturated(int points) {
  return static_cast<int16_t>(
      std::clamp<int>(points, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The number of blocks on the longest path from each block, found without
// recursion; throws StreamError on a cycle.
std::vector<int> longestPaths(const Transform& graph) {
  // onPath blocks are those on the stack, so meeting one again closes a cycle; a done block is
  // merely shared and its length is final.
  enum State : uint8_t { unseen, onPath, done };
  const int n = graph.blockCount();
  std::vector<State> state(n, unseen);
  std::vector<int> longest(n, 0);
  std::vector<std::pair<int, int>> stack;  // block, next successor to visit
  for (int start = 0; start < n; ++start) {
    if (state[start] != unseen) continue;
    state[start] = onPath;
    stack.emplace_back(start, 0);
    while (!stack.empty()) {
      auto& [block, i] = stack.back();
      const TransformBlock& b = *graph.blockAt(block);
      if (i < b.nextCount) {
        const int s = b.next[i++];
        if (state[s] == onPath) throw StreamError("transformation graph has a cycle");
        if (state[s] == unseen) {
          state[s] = onPath;
          stack.emplace_back(s, 0);
        }
        // The push may have moved the stack's storage and left block and i dangling, so the loop
        // binds them again.
        continue;
      }
      int deepest = 0;
      // The successors are all done by now: lengths 1 and 2 below give this block 3.
      for (int k = 0; k < b.nextCount; ++k) deepest = std::max(deepest, longest[b.next[k]]);
      longest[block] = deepest + 1;
      state[block] = done;
      stack.pop_back();
    }
  }
  return longest;
}

}  // namespace

Transform::~Transform() { delete[] roots; }

TStreamable* Transform::build() { return new Transform; }

int Transform::addBlock(TransformBlock* block) {
  // Without an owner the block cannot resolve its successors, and the scorer gives it 0.
  block->owner = this;
  blocks.add(block);
  maxScoreCache = 0;
  return blocks.getCount() - 1;
}

int Transform::addRoot(uint16_t blockNumber) {
  auto grown = std::make_unique<uint16_t[]>(rootCount + 1);
  std::copy(roots, roots + rootCount, grown.get());
  grown[rootCount] = blockNumber;
  delete[] roots;
  roots = grown.release();
  ++rootCount;
  // Keeps the capacity at or above the count, as readSection demands of a record.
  rootCapacity = std::max(rootCapacity, rootCount);
  maxScoreCache = 0;
  return rootCount - 1;
}

TransformBlock* Transform::blockAt(int i) const { return i >= 0 && i < blocks.getCount() ? blocks.at(i) : nullptr; }

int Transform::maxScore() {
  // A best score of 0 looks like an empty cache and is computed again on each call.
  if (maxScoreCache == 0 && rootCount > 0) {
    TransformScorer scorer(*this);
    int best = noRoot;
    for (int i = 0; i < rootCount; ++i) best = std::max(best, scorer.best(roots[i], 0));
    maxScoreCache = saturated(best);
  }
  return maxScoreCache;
}

int Transform::score(const char* answer, NearMiss apartFrom, const codec::CodePage& page) const {
  // With no roots, best would stay at noRoot and come out as -32768.
  if (rootCount == 0) return 0;
  TransformScorer scorer(*this, apartFrom, page);
  if (answer == nullptr) answer = "";
  int best = noRoot;
  // One scorer and one text pointer for all roots let them share the memoised results of common
  // blocks.
  for (int i = 0; i < rootCount; ++i) best = std::max(best, scorer.match(roots[i], answer, 0, true));
  return saturated(best);
}

Transform::Match Transform::match(const char* answer) const {
  Match m;
  m.counted.assign(static_cast<std::size_t>(blockCount()), false);
  if (rootCount == 0) return m;
  if (answer == nullptr) answer = "";
  TransformScorer scorer(*this);
  int best = noRoot;
  int bestRoot = 0;
  for (int i = 0; i < rootCount; ++i) {
    const int s = scorer.match(roots[i], answer, 0, true);
    // Equal scores keep the earlier root.
    if (s > best) {
      best = s;
      bestRoot = i;
    }
  }
  m.score = saturated(best);
  scorer.markPath(roots[bestRoot], answer, 0, true, m.counted);
  return m;
}

void* Transform::read(ipstream& is) {
  text.read(is);
  sections = is.readWord();
  // A section is at least its three count words.
  streamcheck::requireRemaining(is, 6 * std::streamoff{sections}, "transformation sections");
  for (int s = 0; s < sections; ++s) readSection(is);
  // Waits for the last section, since a number may name a block that a later section brings.
  checkGraph();
  maxScoreCache = 0;
  return this;
}

// Each section replaces the root list and appends its blocks.
void Transform::readSection(ipstream& is) {
  const uint16_t count = is.readWord();
  const uint16_t capacity = is.readWord();
  if (count > capacity) throw StreamError("transformation has more roots than slots");
  streamcheck::requireRemaining(is, 2 * std::streamoff{count}, "root list");
  auto numbers = std::make_unique<uint16_t[]>(count);
  for (int i = 0; i < count; ++i) numbers[i] = is.readWord();
  delete[] roots;
  roots = numbers.release();
  rootCount = count;
  rootCapacity = capacity;

  const int n = is.readWord();
  streamcheck::requireRemaining(is, n, "block count");
  const int needed = blocks.getCount() + n;
  if (needed > PtrListBase::maxLimit) throw StreamError("transformation has too many blocks");
  // Makes room in one step: with limit 5, 3 blocks held and 4 to come, 7 are needed and the list
  // grows by 2.
  if (needed > blocks.limit && blocks.grow(needed - blocks.limit) == 0) throw std::bad_alloc();
  for (int i = 0; i < n; ++i) addBlock(streamcheck::readOwnedPointer<TransformBlock>(is, "block"));
}

void Transform::checkGraph() const {
  const int n = blockCount();
  for (int i = 0; i < rootCount; ++i) {
    if (roots[i] >= n) throw StreamError("transformation root names no block");
  }
  for (int b = 0; b < n; ++b) {
    const TransformBlock& block = *blockAt(b);
    for (int i = 0; i < block.nextCount; ++i) {
      if (block.next[i] >= n) throw StreamError("transformation successor names no block");
    }
  }
  // longestPaths indexes by successor number without checking it, so the range checks must come
  // first.
  const std::vector<int> longest = longestPaths(*this);
  if (std::any_of(longest.begin(), longest.end(), [](int l) { return l > maxPathLength; })) {
    throw StreamError("transformation graph is too deep");
  }
}

void Transform::write(opstream& os) const {
  text.write(os);
  os.writeWord(1);  // one section holds the whole graph
  os.writeWord(rootCount);
  os.writeWord(rootCapacity);
  for (int i = 0; i < rootCount; ++i) os.writeWord(roots[i]);
  os.writeWord(static_cast<uint16_t>(blockCount()));
  for (int i = 0; i < blockCount(); ++i) os.writePointer(blocks.at(i));
}
