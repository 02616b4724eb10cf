/*
 * Connects kept records with the book's contents tree. placeOf looks an entry up by file offset;
 * keptResult opens that exercise again, restores the record into it and has reportedAnswers build
 * the report. setAsideResult works from the record alone, while carriedOver matches old records by
 * offset and gives them identities. Records and places hold bytes of the book's page, which become
 * UTF-8 when a result is made.
 */
#include "app/kept_results.h"

#include "app/exercise_answers.h"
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
    // The root is the book itself and does not count as a match. A node returned here has data,
    // which placeOf relies on when it reads the kind code.
    if (n != root && n->data != nullptr && n->data->filePos == filePos) return n;
    if (node->firstChild) {
      node = node->firstChild.get();
      continue;
    }
    while (node != nullptr && node != root && !node->nextSibling) node = node->parent;
    // Having climbed back to the root means that the whole tree has been visited.
    node = node == nullptr || node == root ? nullptr : node->nextSibling.get();
  }
  return nullptr;
}

std::vector<std::string> utf8All(const std::vector<std::string>& texts, const codec::CodePage& page) {
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(bookTextUtf8(t, page));
  return out;
}

}  // namespace

std::optional<ContentsPlace> placeOf(const BookTree& tree, int32_t filePos) {
  const BookTree::Node* node = findNode(tree.root.get(), filePos);
  if (node == nullptr) return std::nullopt;
  ContentsPlace place;
  place.title = titleText(node);
  place.kindCode = node->data->kindCode;
  // Climbs from the parent and stops at the root, which has no parent. Inserting in front turns
  // the order round: for an exercise in Part A of Unit 1, the result is Unit 1, Part A.
  for (const TreeNodeBase* a = node->parent; a != nullptr && a->parent != nullptr; a = a->parent)
    place.sections.insert(place.sections.begin(), titleText(static_cast<const BookTree::Node*>(a)));
  return place;
}

std::vector<results::ReportedAttempt> reportedAttempts(const KeptExercise& record) {
  std::vector<results::ReportedAttempt> attempts;
  for (const KeptAttempt& a : record.attempts) attempts.push_back({a.at, a.score, a.maxScore});
  return attempts;
}

std::optional<results::ReportedExercise> keptResult(const BookTree& tree, const BookExercise& exercise,
                                                    const KeptExercise& record) {
  const std::optional<ContentsPlace> place = placeOf(tree, exercise.filePos);
  // A record with neither a mark nor an attempt has nothing to report, so the exercise is not
  // opened for it.
  if (!place || (!record.mark && record.attempts.empty())) return std::nullopt;
  try {
    OpenedExercise opened = openExercise(tree.fileName.cstr(), exercise.filePos, tree.codePage());
    auto* list = dynamic_cast<ListExBase*>(opened.exercise.get());
    if (list == nullptr || !restoreAnswers(*list, record)) return std::nullopt;
    // A record whose answers have been cleared is still reported when it has attempts.
    if (!anyAnswerChecked(*list) && record.attempts.empty()) return std::nullopt;
    // `list` points into `opened`, which therefore has to live until the report is built. The
    // fields set below are those reportedAnswers leaves empty.
    results::ReportedExercise result = reportedAnswers(*list);
    result.id = identityText(exercise.identity);
    result.sections = utf8All(place->sections, tree.codePage());
    result.title = bookTextUtf8(place->title, tree.codePage());
    result.kind = kindName(place->kindCode);
    // 0 stands for a record that has attempts but no mark.
    result.checkedAt = record.mark ? record.mark->markedAt : 0;
    result.attempts = reportedAttempts(record);
    return result;
  } catch (const std::exception&) {
    // An exercise the book cannot give any more has no results to show.
  }
  return std::nullopt;
}

SetAsideResult setAsideResult(const KeptExercise& record, const codec::CodePage& page) {
  // The kind can be empty, as carriedOver leaves it when it finds no place; kindName is then not
  // asked.
  return SetAsideResult{utf8All(record.sections, page), bookTextUtf8(record.title, page),
                        record.kind.empty() ? std::string() : kindName(record.kind), record.mark};
}

// An old record whose offset matches no exercise is dropped. The offsets mean something just for
// the exact book they were taken from, so the caller has to pair the two correctly.
std::vector<KeptExercise> carriedOver(const LegacyBook& legacy, const BookTree& tree,
                                      const std::vector<BookExercise>& exercises) {
  std::vector<KeptExercise> records;
  for (const LegacyExercise& old : legacy.exercises) {
    for (const BookExercise& e : exercises) {
      if (e.filePos != old.filePos) continue;
      KeptExercise record;
      record.identity = e.identity;
      if (std::optional<ContentsPlace> place = placeOf(tree, e.filePos)) {
        record.sections = place->sections;
        record.title = place->title;
        record.kind = place->kindCode;
      }
      record.questions = old.questions;
      record.mark = old.mark;
      // Without a mark there is no known time; 0 makes the record older than any with a real time
      // when the newest wins in a merge.
      record.changedAt = old.mark ? old.mark->markedAt : 0;
      records.push_back(std::move(record));
      break;
    }
  }
  return records;
}
