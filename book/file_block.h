// The reader's view of one block of a book: its length and header. Reading
// checks the block against the block that encloses it, so that a damaged
// length can never make the reader leave its parent or read past the file.
#pragma once

#include <cstdint>
#include <ios>
#include <memory>

#include "book/vk_ex_header.h"
#include "tv/streams.h"

class FileBlock {
 public:
  explicit FileBlock(bool skipBody) : skipBody(skipBody) {}
  FileBlock(const FileBlock&) = delete;
  FileBlock& operator=(const FileBlock&) = delete;

  // Reads the block that starts at the stream's position and must end at or
  // before `enclosingEnd`. Afterwards the stream's read limit is the block's
  // end, so nothing read for this block can run past it; an exercise's body
  // is skipped when `skipBody` is set. Throws StreamError on a malformed
  // block.
  void read(ipstream& is, std::streamoff enclosingEnd);

  bool isExercise() const { return header && header->isExercise(); }
  std::streamoff end() const { return start + blockLength; }

  uint16_t skipBody;
  int32_t blockLength = 0;
  std::unique_ptr<VKExHeader> header;
  std::streamoff start = 0;
};
