/*
 * Copies model objects into plain tree values that hold no pointer into the model, so the model
 * may be freed afterwards. Numbers and capacities are taken over as stored, not recomputed, so
 * that writing the tree again can give the same record.
 */
#include "booksource/model_reader.h"

namespace booksource {
namespace {

std::string textOf(const VKStrings::String& s) { return std::string(s.cstr(), s.length()); }

std::vector<std::string> membersOf(const VKStrings::StringSet& set) {
  std::vector<std::string> members;
  for (int i = 0; i < set.getCount(); ++i) members.emplace_back(set.at(i), set.lengthAt(i));
  return members;
}

}  // namespace

// anyChars is not part of this data and keeps its default; bodyOf fills it in from the question.
GapFillQuestion gapFillFrom(const GapFillData& data) {
  GapFillQuestion question;
  question.text = textOf(data.text);
  for (int i = 0; i < data.gaps.getCount(); ++i) {
    const ::Gap& model = *data.gaps.at(i);
    Gap gap;
    gap.maxLength = model.maxLength;
    gap.area = textOf(model.area);
    gap.answers = membersOf(model.answers);
    question.gaps.push_back(std::move(gap));
  }
  return question;
}

MultiChoiceQuestion multiChoiceFrom(const MultiChoice& item) {
  MultiChoiceQuestion question;
  question.text = textOf(item.text);
  for (int i = 0; i < item.choices.getCount(); ++i) {
    const ::Choice& model = *item.choices.at(i);
    question.choices.push_back({{}, textOf(model.text), textOf(model.explanation)});
  }
  question.correct = item.correct;
  question.listLimit = static_cast<uint16_t>(item.choices.limit);
  question.listDelta = item.choices.delta;
  return question;
}

TransformQuestion transformFrom(const Transform& graph) {
  TransformQuestion question;
  question.text = textOf(graph.text);
  for (int i = 0; i < graph.blockCount(); ++i) {
    const TransformBlock& block = *graph.blockAt(i);
    Piece piece;
    // Pieces have no names in the model, so each is named by its position counting from 1: block 0
    // becomes "1". PieceNames::find reads numbers in the same way, while the indexes in next and
    // roots count from 0.
    piece.name = std::to_string(i + 1);
    piece.score = block.score;
    piece.group = block.group;
    piece.alternatives = membersOf(block.alternatives);
    piece.next.assign(block.next, block.next + block.nextCount);
    piece.nextCapacity = block.nextCapacity;
    question.pieces.push_back(std::move(piece));
  }
  question.roots.assign(graph.roots, graph.roots + graph.rootCount);
  question.rootCapacity = graph.rootCapacity;
  // Marks the roots as stated, because the stored list need not equal the one rootsOf would work
  // out from the links.
  question.rootsGiven = true;
  return question;
}

}  // namespace booksource
