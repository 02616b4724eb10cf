#include "booksource/book_writer.h"

#include "book/book_code_page.h"
#include "book/vk_ex_header.h"
#include "booksource/model_builder.h"

namespace booksource {
namespace {

std::unique_ptr<VKExHeader> makeHeader(const Node& node, const CodePageWords* pageWords) {
  auto header = std::make_unique<VKExHeader>(node.exercise ? VKExHeader::exerciseKind : node.kind);
  header->info1 = pageWords ? pageWords->info1 : node.info1;
  header->info2 = pageWords ? pageWords->info2 : node.info2;
  header->info3 = pageWords ? pageWords->info3 : node.info3;
  header->setTitle(node.title ? node.title->c_str() : nullptr);
  if (node.exercise) header->setExerciseClass(exerciseClassName(node.exercise->kind));
  return header;
}

// Sections nest as deep as the source allows, which the parser keeps small.
// The root alone is given the words that name the book's page.
void writeNode(const Node& node, BlockWriter& blocks, const ExerciseMaker& make,
               const CodePageWords* pageWords = nullptr) {
  std::unique_ptr<VKExHeader> header = makeHeader(node, pageWords);
  blocks.open(*header);
  if (node.exercise) {
    std::unique_ptr<::Exercise> exercise = make(*node.exercise);
    blocks.stream().writePointer(exercise.get());
  } else {
    for (const Node& child : node.children) writeNode(child, blocks, make);
  }
  blocks.close();
}

}  // namespace

void writeBook(const Book& book, opstream& os) { writeBook(book, os, &makeExercise); }

void NodeByNodeWriter::write(const Node& node, int depth) {
  while (blocks_.depth() > depth) blocks_.close();
  // The root's words as writeBook gives them.
  const CodePageWords words = codePageWords(page_);
  const bool named = depth == 0 && &page_ != &codec::cp437();
  std::unique_ptr<VKExHeader> header = makeHeader(node, named ? &words : nullptr);
  blocks_.open(*header);
  if (node.exercise) {
    std::unique_ptr<::Exercise> exercise = makeExercise(*node.exercise);
    blocks_.stream().writePointer(exercise.get());
  }
}

void NodeByNodeWriter::finish() {
  while (blocks_.depth() > 0) blocks_.close();
}

void writeBook(const Book& book, opstream& os, const ExerciseMaker& make) {
  BlockWriter blocks(os);
  // A book in code page 437 keeps the root's own words, as books always did.
  const CodePageWords words = codePageWords(*book.codePage);
  writeNode(book.root, blocks, make, book.codePage == &codec::cp437() ? nullptr : &words);
}

}  // namespace booksource
