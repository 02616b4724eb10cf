#include "exercise/accepted_answer.h"

#include <climits>
#include <vector>

#include "core/spacing.h"
#include "exercise/gap_fill_question.h"
#include "exercise/multi_choice_question.h"
#include "exercise/transform_question.h"

namespace {

std::string gapAnswer(const GapFillQstn& q, int slot) {
  if (!q.data || slot < 0 || slot >= q.data->gaps.getCount()) return {};
  const Gap* gap = q.data->gaps.at(slot);
  return gap->answers.getCount() > 0 ? std::string(gap->answers.at(0), gap->answers.lengthAt(0)) : std::string();
}

std::string correctChoice(const MultiChoiceQstn& q) {
  if (!q.data || q.data->correct >= q.data->choices.getCount()) return {};
  const VKStrings::String& text = q.data->choices.at(q.data->correct)->text;
  return std::string(text.cstr(), text.length());
}

// The successor with the most points from it in group context g.
const TransformBlock* bestSuccessor(const TransformBlock& block, uint16_t g) {
  const TransformBlock* best = nullptr;
  int bestPoints = INT_MIN;
  for (int i = 0; i < block.nextCount; ++i) {
    const TransformBlock* s = block.successor(i);
    if (s == nullptr) continue;
    const int points = s->bestScore(g);
    if (points > bestPoints) {
      best = s;
      bestPoints = points;
    }
  }
  return best;
}

int bestFromSuccessors(const TransformBlock& block, uint16_t g) {
  const TransformBlock* s = bestSuccessor(block, g);
  return s != nullptr ? s->bestScore(g) : 0;
}

}  // namespace

std::string bestWording(const Transform& graph) {
  const TransformBlock* block = nullptr;
  int bestPoints = INT_MIN;
  for (int r = 0; r < graph.rootCount; ++r) {
    const TransformBlock* root = graph.blockAt(graph.roots[r]);
    if (root != nullptr && root->bestScore(0) > bestPoints) {
      block = root;
      bestPoints = root->bestScore(0);
    }
  }
  std::string joined;
  uint16_t g = 0;
  // A valid graph has no cycles; the bound keeps any other from hanging.
  for (int steps = 0; block != nullptr && steps <= graph.blockCount(); ++steps) {
    bool take = true;
    if (block->group != 0 && block->group != g) {
      // Entering a group pays only when points follow inside it.
      take = block->nextCount > 0 && block->score + bestFromSuccessors(*block, block->group) > bestFromSuccessors(*block, 0);
      if (take) g = block->group;
    }
    if (take && block->alternatives.getCount() > 0) {
      if (!joined.empty()) joined += ' ';
      joined.append(block->alternatives.at(0), block->alternatives.lengthAt(0));
    }
    block = bestSuccessor(*block, g);
  }
  std::vector<char> spaced(joined.size() + 2);
  VKStrings::normalSpacing(spaced.data(), static_cast<int>(joined.size()) + 1, joined.c_str());
  return spaced.data();
}

std::string acceptedAnswer(const ListQstnBase& question, int slot) {
  if (const auto* gap = dynamic_cast<const GapFillQstn*>(&question)) return gapAnswer(*gap, slot);
  if (const auto* choice = dynamic_cast<const MultiChoiceQstn*>(&question)) return correctChoice(*choice);
  if (const auto* transform = dynamic_cast<const TransformQstn*>(&question))
    return transform->data ? bestWording(*transform->data) : std::string();
  return {};
}
