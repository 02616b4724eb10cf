// The contents of a book: a tree of its sections and exercises with the
// file offset of each block, read once from start to end with every
// exercise's data skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "book/nesting_limit.h"
#include "book/tree_node.h"
#include "codec/code_page.h"
#include "core/vkstrings.h"
#include "tv/streams.h"

class BookTree {
 public:
  struct NodeData {
    TreeNode<NodeData>* node = nullptr;
    int32_t filePos = 0;
    VKStrings::String title;
    // An exercise's kind in two letters ("GF", "MC", "TF", "??" for a kind
    // the player does not know); empty for a section.
    const char* kindCode = "";
  };
  using Node = TreeNode<NodeData>;

  // Entries lie at most this many levels below the book's title; deeper
  // books are refused.
  static constexpr int maxDepth = maxBookLevels - 1;
  // Rows are counted in 16 bits and listed by a viewer with a signed range.
  static constexpr int maxRows = 0x7FFF;

  explicit BookTree(const char* fileName = nullptr);

  // Reads the contents from the file unless they are already there; false
  // when the file cannot be opened or is not a well-formed book, with the
  // reason in `problem`.
  bool load();
  // The same from an open stream positioned anywhere; used by load().
  bool loadFrom(ipstream& is);
  // What is wrong with the length of a book of `size` bytes whose first
  // four are in `is` (a book's first long is its size); empty when nothing.
  // Tools check a book with it before they read the rest.
  static std::string lengthProblem(ipstream& is, std::streamoff size);

  int rowCount() const;
  Node* nodeAt(int row) const;
  bool collapseRow(int row);
  bool expandRow(int row);
  // The row's text with its tree glyphs, cut to fit `size` bytes including
  // the terminator; an empty text for a row that does not exist.
  void getText(char* dest, int row, std::size_t size) const;
  // The largest title length + level over the visible rows.
  int maxWidth() const;
  // True when some entry is an exercise.
  bool hasExercises() const { return exercises_ > 0; }
  // The book's own title, or null for a book not loaded or without one.
  const char* bookTitle() const;
  // The code page of every text of the book: titles, instructions,
  // questions and answers. Code page 437 until a book is loaded.
  const codec::CodePage& codePage() const { return *codePage_; }

  VKStrings::String fileName;
  std::unique_ptr<Node> root;
  // Why the last load failed, as a clause that follows the file's name
  // ("it does not exist", "it is not a book: ..."); empty after a success.
  std::string problem;

 private:
  // The row found last, valid while no tree changed shape.
  struct RowCache {
    uint32_t version = 0;
    const Node* root = nullptr;
    int row = -1;
    Node* node = nullptr;
  };
  mutable RowCache rowCache_;
  int exercises_ = 0;
  const codec::CodePage* codePage_ = &codec::cp437();
};
