// Writes the nested, length-prefixed blocks of a book file. A block's
// length is only known once its body is written, so a placeholder is
// written first and patched when the block closes.
#pragma once

#include <ios>
#include <vector>

#include "book/vk_ex_header.h"
#include "tv/streams.h"

namespace booksource {

class BlockWriter {
 public:
  explicit BlockWriter(opstream& os) : os_(os) {}

  // Opens a block with its header; an exercise's object or a section's
  // child blocks follow until close().
  void open(const VKExHeader& header);
  // Patches the length of the innermost open block.
  void close();

  opstream& stream() { return os_; }
  int depth() const { return static_cast<int>(open_.size()); }

 private:
  opstream& os_;
  std::vector<std::streamoff> open_;
};

}  // namespace booksource
