/*
 * Scores a text against a graph by walking from a block through its successors and keeping the
 * best sum of points. A state is a block, a text position, a group and whether the next wording
 * must start right there; its result is memoised, so paths that meet again are not walked twice.
 * Where each wording occurs in the text is found once per block and then searched by position. The
 * best obtainable score uses a like walk without a text and with its own table. Marking repeats
 * the matching walk over the memoised results to recover one path that earned the score.
 */
#include "exercise/transform_scoring.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "core/spacing.h"
#include "exercise/transform.h"

namespace {

constexpr int canonicalLimit = 256;
constexpr int noSuccessor = std::numeric_limits<int>::min();

// Each part has its own bits, so different states cannot share a key: block 0 to 15, anchored 16,
// group 17 to 32, position from 33. Block 3 at position 0, anchored in group 1, gives 131072 +
// 65536 + 3 = 196611.
uint64_t matchKey(int block, std::size_t pos, uint16_t g, bool anchored) {
  return (static_cast<uint64_t>(pos) << 33) | (static_cast<uint64_t>(g) << 17) |
         (static_cast<uint64_t>(anchored) << 16) | static_cast<uint16_t>(block);
}

uint64_t bestKey(int block, uint16_t g) { return (static_cast<uint64_t>(g) << 16) | static_cast<uint16_t>(block); }

// The greatest of f(s) over the block's successors s; 0 when it has none.
template <class F>
int bestOverSuccessors(const TransformBlock& block, F f) {
  // Starting below any score lets negative results through: successors worth -1 and -2 give -1,
  // while no successor gives 0.
  int result = noSuccessor;
  for (int i = 0; i < block.nextCount; ++i) {
    if (block.successor(i) != nullptr) result = std::max(result, f(block.next[i]));
  }
  return result == noSuccessor ? 0 : result;
}

// Tells a block at the end of a path from one whose successors earn 0, which bestOverSuccessors
// cannot.
bool hasSuccessor(const TransformBlock& block) {
  for (int i = 0; i < block.nextCount; ++i) {
    if (block.successor(i) != nullptr) return true;
  }
  return false;
}

}  // namespace

// The result lives in one shared buffer and holds until the next call; wordingsOf copies it at
// once.
const char* canonicalAlternative(const char* wording) {
  static std::unique_ptr<char[]> buffer;
  if (buffer == nullptr) buffer = std::make_unique<char[]>(canonicalLimit + 1);
  return VKStrings::compactSpacing(buffer.get(), canonicalLimit, wording);
}

int TransformScorer::match(int block, const char* text, uint16_t g, bool anchored) {
  if (text == nullptr) text = "";
  // The text is known by its address, not its content, so a scorer must not be used again after
  // the characters in the same buffer change. Occurrences are positions in the text and go with
  // the results.
  if (text != text_) {
    text_ = text;
    matches_.clear();
    wordings_.clear();
  }
  return matchAt(block, 0, g, anchored, 0);
}

int TransformScorer::best(int block, uint16_t g) { return bestFrom(block, g, 0); }

// A path through an acyclic graph visits each block at most once, so a
// deeper call can only come from a cycle in a graph built in code.
bool TransformScorer::tooDeep(int depth) const { return depth > graph_.blockCount(); }

const std::vector<TransformScorer::Wording>& TransformScorer::wordingsOf(int block) {
  if (wordings_.empty()) {
    wordings_.resize(graph_.blockCount());
    wordingsKnown_.assign(graph_.blockCount(), false);
  }
  // The flag is needed because an empty list may also mean a block without alternatives.
  if (!wordingsKnown_[block]) {
    const TransformBlock& b = *graph_.blockAt(block);
    std::vector<Wording>& list = wordings_[block];
    list.resize(b.alternatives.getCount());
    const std::size_t end = std::strlen(text_);
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i].canonical = canonicalAlternative(b.alternatives.at(static_cast<int>(i)));
      // Restarting one byte on also finds overlaps: "aa" in "aaa" gives 0 and 1. The positions
      // rise, as lower_bound needs, and the test against end keeps the search from starting beyond
      // the terminator, where an empty wording would lead it.
      for (std::size_t at = find(list[i].canonical, 0); at != std::string_view::npos;
           at = at < end ? find(list[i].canonical, at + 1) : std::string_view::npos) {
        list[i].occurrences.push_back(at);
      }
    }
    wordingsKnown_[block] = true;
  }
  return wordings_[block];
}

// The wording as it is with the C library's search, the fastest; with a
// near miss set aside, letter by letter. `from` is within the text.
std::size_t TransformScorer::find(const std::string& wording, std::size_t from) const {
  if (apartFrom_ != NearMiss::none) return findApartFrom(apartFrom_, text_, wording, from, *page_);
  const char* at = std::strstr(text_ + from, wording.c_str());
  return at != nullptr ? static_cast<std::size_t>(at - text_) : std::string_view::npos;
}

// Anchored, an alternative is found only where the text starts; otherwise
// at its first occurrence from there on.
TransformScorer::Found TransformScorer::findAlternative(int block, std::size_t pos, bool anchored) {
  Found best;
  std::size_t bestAt = 0;
  for (const Wording& w : wordingsOf(block)) {
    auto at = std::lower_bound(w.occurrences.begin(), w.occurrences.end(), pos);
    if (at == w.occurrences.end() || (anchored && *at != pos)) continue;
    // At the same position the alternative listed first wins, whatever its length: "can" before
    // "cannot" leaves "not" of the text "cannot" for the successors.
    if (!best.found || *at < bestAt) {
      best.found = true;
      bestAt = *at;
      best.rest = *at + w.canonical.size();
    }
  }
  // A piece that is not found uses up no text, so its successors search from the same place.
  if (!best.found) best.rest = pos;
  return best;
}

int TransformScorer::matchAt(int block, std::size_t pos, uint16_t g, bool anchored, int depth) {
  const TransformBlock* b = graph_.blockAt(block);
  if (b == nullptr || b->owner == nullptr || tooDeep(depth)) return 0;
  while (text_[pos] == ' ') ++pos;
  // Built after the blanks are skipped, so that positions differing only by blanks share one
  // entry.
  const uint64_t key = matchKey(block, pos, g, anchored);
  if (const int* known = matches_.find(key)) return *known;

  const Found f = findAlternative(block, pos, anchored);
  const int d = f.found ? b->score : 0;
  // After a found piece the next one must follow directly; after a missing one it may stand
  // anywhere further on. That is why f.found is passed as anchored.
  auto continueIn = [&](uint16_t group) {
    return bestOverSuccessors(*b, [&](int s) { return matchAt(s, f.rest, group, f.found, depth + 1); });
  };
  int result;
  if (b->group == 0 || b->group == g) {
    result = d + continueIn(g);
  } else if (g != 0) {
    result = 0;  // a path may not pass from one group into another
  } else {
    // Outside a group there are two choices: pass the block by without its points, or take them
    // and stay in its group. With 2 points, 3 to gain outside and 2 inside, the result is max(3, 2
    // + 2) = 4. A grouped block without successors cannot be entered and earns nothing here.
    result = continueIn(0);
    if (d > 0 && hasSuccessor(*b)) result = std::max(result, continueIn(b->group) + d);
  }
  matches_.put(key, result);
  return result;
}

int TransformScorer::bestFrom(int block, uint16_t g, int depth) {
  const TransformBlock* b = graph_.blockAt(block);
  if (b == nullptr || b->owner == nullptr || tooDeep(depth)) return 0;
  // No text is involved, so block and group are the whole state, and the table stays valid when
  // match is given another text.
  const uint64_t key = bestKey(block, g);
  if (const int* known = bests_.find(key)) return *known;

  int result;
  if (b->group != 0 && b->group != g) {
    result = g != 0 ? 0 : bestOverSuccessors(*b, [&](int s) {
      // The points are added inside the lambda, so a grouped block without successors gives 0 and
      // not its own score.
      return std::max(bestFrom(s, 0, depth + 1), bestFrom(s, b->group, depth + 1) + b->score);
    });
  } else {
    result = b->score + bestOverSuccessors(*b, [&](int s) { return bestFrom(s, g, depth + 1); });
  }
  bests_.put(key, result);
  return result;
}

void TransformScorer::markPath(int block, const char* text, uint16_t g, bool anchored, std::vector<bool>& counted) {
  if (text == nullptr) text = "";
  // Sets the text and fills the memo, which the walk below reads from the same starting state.
  // counted must have an entry for each block number.
  match(block, text, g, anchored);
  markFrom(block, 0, g, anchored, 0, counted);
}

// Walks the choices matchAt made, by their memoised results: at each block
// the first successor (and, entering a group, the first of skipping or
// taking the block) whose result makes up the block's own.
void TransformScorer::markFrom(int block, std::size_t pos, uint16_t g, bool anchored, int depth,
                               std::vector<bool>& counted) {
  const TransformBlock* b = graph_.blockAt(block);
  if (b == nullptr || b->owner == nullptr || tooDeep(depth)) return;
  while (text_[pos] == ' ') ++pos;
  // Position and anchoring have to be treated just as in matchAt, or the looked-up results would
  // belong to other states.
  const int result = matchAt(block, pos, g, anchored, depth);
  const Found f = findAlternative(block, pos, anchored);
  const int d = f.found ? b->score : 0;
  auto resultIn = [&](uint16_t group) {
    return bestOverSuccessors(*b, [&](int s) { return matchAt(s, f.rest, group, f.found, depth + 1); });
  };
  // Goes down the first successor with the wanted result and returns, so that a single path is
  // marked even when several earn the same. At the end of a path nothing is followed.
  auto follow = [&](uint16_t group, int wanted) {
    for (int i = 0; i < b->nextCount; ++i) {
      if (b->successor(i) == nullptr) continue;
      const int s = b->next[i];
      if (matchAt(s, f.rest, group, f.found, depth + 1) != wanted) continue;
      markFrom(s, f.rest, group, f.found, depth + 1, counted);
      return;
    }
  };
  if (b->group == 0 || b->group == g) {
    if (f.found) counted[static_cast<std::size_t>(block)] = true;
    // What the block did not earn came from its successor: a result of 5 with 2 points here looks
    // for one worth 3.
    follow(g, result - d);
  } else if (g == 0) {
    // Taking the block is tried before passing it by, so on a tie its wording counts. A block of
    // another group, met inside a group, reaches neither branch and marks nothing.
    if (d > 0 && hasSuccessor(*b) && resultIn(b->group) + d == result) {
      counted[static_cast<std::size_t>(block)] = true;
      follow(b->group, result - d);
    } else {
      follow(0, result);
    }
  }
}
