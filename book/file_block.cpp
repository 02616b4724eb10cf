#include "book/file_block.h"

namespace {

// Every block holds its length and a header tagged as a whole object.
constexpr uint8_t wholeObjectTag = 2;

}  // namespace

void FileBlock::read(ipstream& is, std::streamoff enclosingEnd) {
  header.reset();
  start = is.tellg();
  is.setReadLimit(enclosingEnd);
  blockLength = is.readLong();
  if (blockLength < 4 || start + blockLength > enclosingEnd) {
    throw StreamError("a block length that does not fit in its section");
  }
  is.setReadLimit(end());
  // The header must be stored whole: a back reference could only name an
  // object of an earlier block, which the reader no longer holds.
  if (is.readByte() != wholeObjectTag) throw StreamError("a block header that is not stored whole");
  auto h = std::make_unique<VKExHeader>();
  is.readObject(*h);
  header = std::move(h);
  if (header->isExercise() && skipBody) is.seekg(end());
}
