#include "app/kept_results.h"

#include "book/book_tree.h"
#include "book/open_exercise.h"
#include "exercise/list_exercise.h"

namespace {

std::string titleText(const BookTree::Node* node) {
  if (node == nullptr || node->data == nullptr) return {};
  return std::string(node->data->title.cstr(), node->data->title.length());
}

// Every node in book order, without recursion.
const BookTree::Node* findNode(const BookTree::Node* root, int32_t filePos) {
  const TreeNodeBase* node = root;
  while (node != nullptr) {
    const auto* n = static_cast<const BookTree::Node*>(node);
    if (n != root && n->data != nullptr && n->data->filePos == filePos) return n;
    if (node->firstChild) {
      node = node->firstChild.get();
      continue;
    }
    while (node != nullptr && node != root && !node->nextSibling) node = node->parent;
    node = node == nullptr || node == root ? nullptr : node->nextSibling.get();
  }
  return nullptr;
}

}  // namespace

std::optional<ContentsPlace> placeOf(const BookTree& tree, int32_t filePos) {
  const BookTree::Node* node = findNode(tree.root.get(), filePos);
  if (node == nullptr) return std::nullopt;
  ContentsPlace place;
  place.title = titleText(node);
  for (const TreeNodeBase* a = node->parent; a != nullptr && a->parent != nullptr; a = a->parent)
    place.sections.insert(place.sections.begin(), titleText(static_cast<const BookTree::Node*>(a)));
  return place;
}

std::vector<MarkedExercise> keptResults(const BookTree& tree, const KeptBook& kept) {
  std::vector<MarkedExercise> results;
  for (const KeptExercise& record : kept.exercises) {
    if (!record.mark) continue;
    const std::optional<ContentsPlace> place = placeOf(tree, record.filePos);
    if (!place) continue;
    try {
      OpenedExercise opened = openExercise(tree.fileName.cstr(), record.filePos, tree.codePage());
      auto* exercise = dynamic_cast<ListExBase*>(opened.exercise.get());
      if (exercise == nullptr || !restoreAnswers(*exercise, record)) continue;
      results.push_back(MarkedExercise{record.filePos, place->sections, place->title, record.mark->score,
                                       record.mark->maxScore, record.mark->markedAt, wrongAnswers(*exercise)});
    } catch (const std::exception&) {
      // An exercise the book cannot give any more has no results to show.
    }
  }
  return results;
}
