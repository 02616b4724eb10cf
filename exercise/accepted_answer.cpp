/*
 * Picks one answer that would be marked right, by the kind of question given. A gap or a choice is
 * a direct lookup in the question's data. For a graph, one TransformScorer rates the roots and
 * then the successors of each block reached, and the walk follows the highest rating while joining
 * first wordings. The group entered last travels along as g, because the points still to be had
 * depend on it.
 */
#include "exercise/accepted_answer.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/spacing.h"
#include "exercise/gap_fill_question.h"
#include "exercise/multi_choice_question.h"
#include "exercise/transform_question.h"
#include "exercise/transform_scoring.h"

namespace {

std::string gapAnswer(const GapFillQstn& q, int slot) {
  // A slot can lie beyond the gaps when the text has more markers than gaps; it then yields an
  // empty text.
  if (!q.data || slot < 0 || slot >= q.data->gaps.getCount()) return {};
  const Gap* gap = q.data->gaps.at(slot);
  return gap->answers.getCount() > 0 ? std::string(gap->answers.at(0), gap->answers.lengthAt(0)) : std::string();
}

std::string correctChoice(const MultiChoiceQstn& q) {
  if (!q.data || q.data->correct >= q.data->choices.getCount()) return {};
  const VKStrings::String& text = q.data->choices.at(q.data->correct)->text;
  return std::string(text.cstr(), text.length());
}

// The successor with the most points from it in group context g. One
// scorer serves the whole walk: its best paths are remembered.
const TransformBlock* bestSuccessor(TransformScorer& scorer, const TransformBlock& block, uint16_t g) {
  const TransformBlock* best = nullptr;
  int bestPoints = INT_MIN;
  for (int i = 0; i < block.nextCount; ++i) {
    const TransformBlock* s = block.successor(i);
    if (s == nullptr) continue;
    const int points = scorer.best(block.next[i], g);
    // The strict comparison lets the earliest of equally good successors win, so the result is the
    // same at every call.
    if (points > bestPoints) {
      best = s;
      bestPoints = points;
    }
  }
  return best;
}

int bestFromSuccessors(TransformScorer& scorer, const TransformBlock& block, uint16_t g) {
  int best = INT_MIN;
  for (int i = 0; i < block.nextCount; ++i)
    if (block.successor(i) != nullptr) best = std::max(best, scorer.best(block.next[i], g));
  // A block with no usable successor has nothing more to earn and counts 0; INT_MIN would swamp
  // the block score that bestWording adds to this.
  return best == INT_MIN ? 0 : best;
}

}  // namespace

std::string bestWording(const Transform& graph) {
  TransformScorer scorer(graph);
  const TransformBlock* block = nullptr;
  int bestPoints = INT_MIN;
  for (int r = 0; r < graph.rootCount; ++r) {
    const TransformBlock* root = graph.blockAt(graph.roots[r]);
    if (root == nullptr) continue;
    // Group 0 stands for being in no group yet, the state in which the walk starts.
    const int points = scorer.best(graph.roots[r], 0);
    if (points > bestPoints) {
      block = root;
      bestPoints = points;
    }
  }
  std::string joined;
  uint16_t g = 0;
  // A valid graph has no cycles; the bound keeps any other from hanging.
  for (int steps = 0; block != nullptr && steps <= graph.blockCount(); ++steps) {
    // A block outside any group, or in the group already entered, is taken without a comparison.
    // For another group with block score 2, successors worth 3 inside it and 4 outside give 2 + 3
    // > 4, so it is entered. With score 1 the sums tie at 4, and the block adds no wording and
    // leaves g alone.
    bool take = true;
    if (block->group != 0 && block->group != g) {
      // Entering a group pays only when points follow inside it.
      take = block->nextCount > 0 &&
             block->score + bestFromSuccessors(scorer, *block, block->group) > bestFromSuccessors(scorer, *block, 0);
      if (take) g = block->group;
    }
    if (take && block->alternatives.getCount() > 0) {
      if (!joined.empty()) joined += ' ';
      joined.append(block->alternatives.at(0), block->alternatives.lengthAt(0));
    }
    block = bestSuccessor(scorer, *block, g);
  }
  // One byte more than the limit passed below, so even a path without wordings has a buffer to
  // write into.
  std::vector<char> spaced(joined.size() + 2);
  VKStrings::normalSpacing(spaced.data(), static_cast<int>(joined.size()) + 1, joined.c_str());
  return spaced.data();
}

// Only a gap question uses slot; a question of a kind not tested for gives an empty text.
std::string acceptedAnswer(const ListQstnBase& question, int slot) {
  if (const auto* gap = dynamic_cast<const GapFillQstn*>(&question)) return gapAnswer(*gap, slot);
  if (const auto* choice = dynamic_cast<const MultiChoiceQstn*>(&question)) return correctChoice(*choice);
  if (const auto* transform = dynamic_cast<const TransformQstn*>(&question))
    return transform->data ? bestWording(*transform->data) : std::string();
  return {};
}
