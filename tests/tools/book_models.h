// Books made in code for the tests of orvado-book's back end: the bytes a
// source model is written as, and the node that holds an exercise.
#pragma once

#include <sstream>
#include <string>
#include <utility>

#include "booksource/book_tree.h"
#include "booksource/book_writer.h"

namespace booksource {

inline std::string bytesOf(const Book& book) {
  std::stringbuf buffer;
  opstream os(&buffer);
  writeBook(book, os);
  return buffer.str();
}

// The exercise under `title`, which its header and its node both carry.
inline Node exerciseNode(const std::string& title, Exercise exercise) {
  Node node;
  node.kind = 0;
  node.title = title;
  exercise.title = title;
  node.exercise = std::move(exercise);
  return node;
}

}  // namespace booksource
