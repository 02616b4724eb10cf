// Writes a book tree as a book file: every block through the block writer,
// every header and exercise through the models' own write operations.
#pragma once

#include <functional>
#include <memory>

#include "book/exercise.h"
#include "booksource/block_writer.h"
#include "booksource/book_tree.h"
#include "codec/code_page.h"
#include "tv/streams.h"

namespace booksource {

using ExerciseMaker = std::function<std::unique_ptr<::Exercise>(const Exercise&)>;

// The tree must be valid (see checkBookSource). Throws StreamError when the
// stream cannot take the book.
void writeBook(const Book& book, opstream& os);
// The same with the exercise objects made by `make`.
void writeBook(const Book& book, opstream& os, const ExerciseMaker& make);

// Writes a book node by node, in the order of its source, so that no node
// has to be kept once it is written: each node's block opens once the
// blocks of the nodes before it that stand as deep or deeper are closed.
// The nodes must be valid, as for writeBook.
class NodeByNodeWriter {
 public:
  // `page` is the book's code page, which the root's words name.
  NodeByNodeWriter(opstream& os, const codec::CodePage& page) : blocks_(os), page_(page) {}
  // `depth` counts from the book's title, 0.
  void write(const Node& node, int depth);
  // Closes the blocks still open.
  void finish();

 private:
  BlockWriter blocks_;
  const codec::CodePage& page_;
};

}  // namespace booksource
