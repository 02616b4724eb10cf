/*
 * Copies the plain values of a question into newly allocated model objects and hands them to the
 * caller. Gaps, choices and blocks are each passed on as raw pointers to the list or graph that
 * keeps them. Capacities are carried over from the tree instead of being left to the lists, since
 * they are written to the book too.
 */
#include "booksource/model_builder.h"

#include <stdexcept>

namespace booksource {
namespace {

// A count of 0 from add means the text was not taken; throwing here keeps an answer from silently
// missing in the book.
void addTo(VKStrings::StringSet& set, const std::string& text) {
  if (set.add(text.c_str()) == 0) throw std::length_error("a list of answers is too long for the book");
}

template <class T>
std::unique_ptr<T> built() {
  return std::unique_ptr<T>(dynamic_cast<T*>(T::build()));
}

}  // namespace

std::unique_ptr<GapFillData> makeGapFillData(const GapFillQuestion& question) {
  auto data = std::make_unique<GapFillData>();
  data->text.assign(question.text.c_str());
  for (const Gap& gap : question.gaps) {
    auto model = std::make_unique<::Gap>(gap.area.c_str(), gap.maxLength);
    for (const std::string& answer : gap.answers) addTo(model->answers, answer);
    data->gaps.add(model.release());
  }
  return data;
}

// The stored capacity and growth step are those of the source, so the list
// is grown exactly as reading its record grows it.
std::unique_ptr<MultiChoice> makeMultiChoice(const MultiChoiceQuestion& question) {
  std::unique_ptr<MultiChoice> item = built<MultiChoice>();
  item->text.assign(question.text.c_str());
  // Grown before the first choice is added, so the list already has its stored limit when the
  // choices arrive.
  item->choices.grow(question.listLimit);
  item->choices.delta = question.listDelta;
  for (const Choice& choice : question.choices)
    item->choices.add(new ::Choice(choice.text.c_str(), choice.explanation.c_str()));
  item->correct = question.correct;
  return item;
}

std::unique_ptr<Transform> makeTransform(const TransformQuestion& question) {
  auto graph = std::make_unique<Transform>();
  graph->text.assign(question.text.c_str());
  for (const Piece& piece : question.pieces) {
    auto block = std::make_unique<TransformBlock>(piece.score, piece.group);
    for (const std::string& wording : piece.alternatives) block->addAlternative(wording.c_str());
    for (uint16_t next : piece.next) block->addSuccessor(next);
    // Assigned after the successors are added, so the source's value stands whatever adding them
    // did to it.
    block->nextCapacity = piece.nextCapacity;
    graph->addBlock(block.release());
  }
  for (uint16_t root : question.roots) graph->addRoot(root);
  graph->rootCapacity = question.rootCapacity;
  return graph;
}

}  // namespace booksource
