/*
 * Rebuilds the tree by loading the contents first and then seeking to the block each entry names,
 * a parent before its children. The code page is taken from the contents before any block is read,
 * because messages show titles in that page. A stream error inside a block becomes a BookReadError
 * naming the block, and readNode decides whether it ends the reading or costs one entry. The same
 * walk serves as a mere check, with the children dropped as they are read.
 */
#include "booksource/book_reader.h"

#include <optional>

#include "book/book_code_page.h"
#include "book/book_tree.h"
#include "book/file_block.h"
#include "booksource/stored_order.h"
#include "codec/code_page.h"
#include "core/stream_checks.h"
#include "tv/collections.h"

namespace booksource {
namespace {

// Tries exerciseClassName on each kind, so the stored names stand in one place; a new kind has to
// join this list too.
std::optional<ExerciseKind> kindOfClass(const char* name) {
  if (name == nullptr) return std::nullopt;
  for (ExerciseKind kind : {ExerciseKind::gapFill, ExerciseKind::multiChoice, ExerciseKind::transform})
    if (std::string(name) == exerciseClassName(kind)) return kind;
  return std::nullopt;
}

class Reader {
 public:
  Reader(ipstream& is, std::vector<std::string>* damaged, bool keep = true) : is_(is), damaged_(damaged), keep_(keep) {}

  Book run() {
    BookTree contents;
    if (!contents.loadFrom(is_)) throw BookReadError(contents.problem);
    Book book;
    book.codePage = page_ = &contents.codePage();
    book.root = readNode(*contents.root);
    // The root's words are the book's page, which the tree holds apart.
    Node& root = book.root;
    if (holdsCodePageSignature(root.info1, root.info2)) root.info1 = root.info2 = root.info3 = 0;
    return book;
  }

 private:
  // The contents nest no deeper than BookTree::maxDepth.
  Node readNode(const BookTree::Node& entry) {
    Node node = readBlock(entry.data->filePos);
    for (const BookTree::Node* child = entry.child(); child; child = child->next()) {
      try {
        Node read = readNode(*child);
        // When nothing is kept, the child is freed here, before the next one is read.
        if (keep_) node.children.push_back(std::move(read));
      } catch (const BookReadError& e) {
        // Only an entry without children can be left out. An error passed on from here climbs
        // through entries that all have children, so it ends the whole reading.
        if (damaged_ == nullptr || child->child() != nullptr) throw;
        damaged_->push_back(e.what());  // the player refuses this exercise alone
      }
    }
    return node;
  }

  Node readBlock(int32_t filePos) {
    is_.seekg(filePos);
    // Declared outside the try, so that the handler can still name the block by whatever header
    // was read.
    FileBlock block(false);
    Node node;
    try {
      block.read(is_, is_.size());
      const VKExHeader& header = *block.header;
      node.kind = header.kind;
      node.info1 = header.info1;
      node.info2 = header.info2;
      node.info3 = header.info3;
      if (header.title) node.title = header.title;
      if (header.isExercise()) node.exercise = readExercise(header);
    } catch (const BookReadError&) {
      // Has its message already; handlers are tried in order, so this one must stand before the
      // general one.
      throw;
    } catch (const CollectionError&) {  // an index error is a fault of this tool, not of the book
      throw;
    } catch (const std::exception& e) {  // stream errors, and running out of memory
      throw damaged(block, e.what());
    }
    is_.clearReadLimit();
    return node;
  }

  Exercise readExercise(const VKExHeader& header) {
    std::optional<ExerciseKind> kind = kindOfClass(header.exerciseClass);
    if (!kind)
      throw BookReadError("the exercise " + describe(header) + " is of a kind this tool does not know (" +
                          (header.exerciseClass ? codec::cp437().toUtf8(header.exerciseClass) : "none") + ")");
    StoredOrder order;
    return readExerciseObject(is_, *kind);
  }

  std::string describe(const VKExHeader& header) const {
    return header.title ? "\"" + page_->toUtf8(header.title) + "\"" : "without a title";
  }

  BookReadError damaged(const FileBlock& block, const char* why) const {
    // The header is null when the reading failed before it; the offset then has to identify the
    // block.
    std::string where = block.header ? "the block " + describe(*block.header) : "a block";
    return BookReadError(where + " at offset " + std::to_string(block.start) + " is damaged: " + why);
  }

  ipstream& is_;
  std::vector<std::string>* damaged_;
  bool keep_;
  const codec::CodePage* page_ = &codec::cp437();
};

}  // namespace

Book readBook(ipstream& is, std::vector<std::string>* damaged) { return Reader(is, damaged).run(); }

// Without a list for damaged exercises the first fault throws.
void checkBookReads(ipstream& is) { Reader(is, nullptr, false).run(); }

}  // namespace booksource
