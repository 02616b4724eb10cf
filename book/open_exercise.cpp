#include "book/open_exercise.h"

#include "book/book_file_buffer.h"
#include "book/file_block.h"
#include "book/load_error.h"
#include "core/stream_checks.h"

OpenedExercise openExercise(const char* fileName, int32_t filePos, const codec::CodePage& page) {
  BookFileBuffer file(fileName);
  if (!file.isOpen()) throw LoadError();
  ipstream is(&file);
  return openExercise(is, filePos, page);
}

namespace {

// The block's read limit must not outlive the reading of the block.
struct ReadLimitScope {
  ipstream& is;
  ~ReadLimitScope() { is.clearReadLimit(); }
};

}  // namespace

OpenedExercise openExercise(ipstream& is, int32_t filePos, const codec::CodePage& page) {
  ReadLimitScope limitScope{is};
  OpenedExercise opened;
  opened.codePage = &page;
  try {
    is.seekg(filePos);
    FileBlock block(false);
    block.read(is, is.size());
    if (!block.isExercise()) return opened;
    opened.kind = &VKXRegistry::find(block.header->exerciseClass);
    opened.exercise.reset(streamcheck::readOwnedPointer<Exercise>(is, "exercise"));
    if (opened.exercise != nullptr) {
      opened.exercise->filePos = filePos;
      opened.exercise->setCodePage(page);
    }
    if (block.header->title != nullptr) opened.title.assign(block.header->title);
  } catch (const StreamError&) {
    // Only a refused file: an index error (PXBounds, CollectionError) is a
    // fault of the reader and passes on.
    throw LoadError();
  }
  return opened;
}
