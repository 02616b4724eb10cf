#include "booksource/block_writer.h"

#include <cstdint>
#include <limits>

namespace booksource {

void BlockWriter::open(const VKExHeader& header) {
  const std::streamoff start = os_.tellp();
  if (start < 0) throw StreamError("cannot tell the write position");
  // The reader enters every block with a seek, which forgets the object
  // numbering; forgetting it here too keeps both numberings equal, and no
  // header can be taken for an earlier one that lived at the same address.
  os_.seekp(start);
  open_.push_back(start);
  os_.writeLong(0);
  os_.writePointer(&header);
}

void BlockWriter::close() {
  const std::streamoff start = open_.back();
  open_.pop_back();
  const std::streamoff end = os_.tellp();
  if (end - start > std::numeric_limits<int32_t>::max()) throw StreamError("the book is larger than 2 GiB");
  os_.seekp(start);
  os_.writeLong(static_cast<int32_t>(end - start));
  os_.seekp(end);
}

}  // namespace booksource
