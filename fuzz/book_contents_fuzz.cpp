// Reads the contents of a book from arbitrary bytes and draws every row;
// then reads the exercise of each row as opening it would, with the three
// real kinds registered, so that every exercise record is read as far as it
// goes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "book/bookfile.h"
#include "book/exercise.h"
#include "exercise/model_classes.h"
#include "tests/support/model_kinds.h"
#include "tv/streams.h"

namespace {

// Opens the row's block as the contents dialog would, in the page the
// book's root header names.
void openRow(const std::string& bytes, int32_t pos, const codec::CodePage& page) {
  std::stringbuf buf(bytes, std::ios::in);
  ipstream is(&buf);
  try {
    openExercise(is, pos, page);
  } catch (const LoadError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerModelClasses();  // cheap once done, and the replay tests call no initialiser
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::stringbuf buf(bytes, std::ios::in);
  ipstream is(&buf);
  BookTree tree;
  if (!tree.loadFrom(is)) return 0;
  char text[128];
  for (int row = 0; row < tree.rowCount(); ++row) {
    tree.getText(text, row, sizeof text);
    openRow(bytes, tree.nodeAt(row)->data->filePos, tree.codePage());
  }
  tree.collapseRow(0);
  tree.expandRow(0);
  return tree.maxWidth() < 0;
}
