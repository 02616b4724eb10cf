// Cuts every exercise block out of a book into a file of its own, named
// after the exercise's kind, as seeds for exercise_fuzz.
//   seed_blocks BOOK OUTDIR
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "book/book_tree.h"
#include "book/file_block.h"
#include "exercise/model_classes.h"

namespace {

// Goes along siblings in the loop and down to children by recursion, so a node's position comes
// before those of its children; a node without data adds none, but its children are still visited.
void collect(const BookTree::Node* node, std::vector<int32_t>& positions) {
  for (; node != nullptr; node = node->next()) {
    if (node->data) positions.push_back(node->data->filePos);
    collect(node->child(), positions);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerModelClasses();
  if (argc != 3) {
    std::fprintf(stderr, "usage: seed_blocks BOOK OUTDIR\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::stringbuf buf(bytes, std::ios::in);
  ipstream is(&buf);
  BookTree tree;
  if (!tree.loadFrom(is)) {
    std::fprintf(stderr, "%s: not a book\n", argv[1]);
    return 1;
  }
  std::vector<int32_t> positions;
  collect(tree.root.get(), positions);
  // With no slash, npos + 1 wraps to 0 and the whole argument is kept; "a/b.bk" gives "b.bk".
  const std::string stem = std::string(argv[1]).substr(std::string(argv[1]).find_last_of('/') + 1);
  int written = 0;
  for (int32_t pos : positions) {
    is.seekg(pos);
    FileBlock block(true);
    block.read(is, is.size());
    is.clearReadLimit();
    if (!block.isExercise()) continue;
    // The position in the name keeps apart exercises of the same class.
    const std::string name =
        std::string(argv[2]) + "/" + stem + "_" + block.header->exerciseClass + "_" + std::to_string(pos);
    // Copies the raw bytes from memory: a block at 100 whose end() is 340 gives 240 bytes.
    std::ofstream(name, std::ios::binary).write(bytes.data() + pos, block.end() - pos);
    ++written;
  }
  std::printf("%d blocks\n", written);
  return 0;
}
