#include "book/book_tree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "book/book_code_page.h"
#include "book/book_file_buffer.h"
#include "book/file_block.h"
#include "book/load_error.h"

namespace {

static_assert(maxBookLevels == 32, "the refusal below names the limit");

// Code page 437 glyphs of the tree lines.
constexpr char verticalLine = static_cast<char>(0xB3);
constexpr char branch = static_cast<char>(0xC3);
constexpr char corner = static_cast<char>(0xC0);

// The registry keys of the three kinds, as the contents list names them.
const char* kindCodeOf(const VKExHeader& header) {
  if (!header.isExercise()) return "";
  static constexpr struct {
    const char* exerciseClass;
    const char* code;
  } kinds[] = {{"GapFillListEx", "GF"}, {"MCExercise", "MC"}, {"TFExercise", "TF"}};
  for (const auto& k : kinds)
    if (header.exerciseClass != nullptr && std::strcmp(header.exerciseClass, k.exerciseClass) == 0) return k.code;
  return "??";
}

std::unique_ptr<BookTree::Node> makeNode(const FileBlock& block) {
  // The node first: its data is then its own from the moment it exists.
  auto node = std::make_unique<BookTree::Node>();
  node->data = std::make_unique<BookTree::NodeData>();
  node->data->node = node.get();
  node->data->filePos = static_cast<int32_t>(block.start);
  if (block.header->title != nullptr) node->data->title.assign(block.header->title);
  node->data->kindCode = kindCodeOf(*block.header);
  return node;
}

// A section whose children are being read, and where its block ends.
struct OpenSection {
  BookTree::Node* node;
  std::streamoff end;
};

// Reads the children of `root` iteratively, so no nesting can exhaust the
// stack; the depth and the number of rows are bounded all the same.
int readChildren(ipstream& is, BookTree::Node* root, std::streamoff rootEnd) {
  std::vector<OpenSection> open{{root, rootEnd}};
  int rows = 1;
  int exercises = 0;
  while (!open.empty()) {
    const OpenSection parent = open.back();
    const std::streamoff pos = is.tellg();
    if (pos >= parent.end) {
      if (pos > parent.end) throw StreamError("a block runs past the end of its section");
      open.pop_back();
      continue;
    }
    FileBlock block(true);
    block.read(is, parent.end);
    if (++rows > BookTree::maxRows)
      throw BookLimitError("it is too large (more than " + std::to_string(BookTree::maxRows) + " entries)");
    auto child = makeNode(block);
    BookTree::Node* added = child.get();
    parent.node->addChild(child.release());
    if (added->level > BookTree::maxDepth)
      throw BookLimitError("it nests too deep: more than " + std::to_string(maxBookLevels) + " levels of sections");
    if (block.isExercise()) ++exercises;
    else open.push_back({added, block.end()});
  }
  return exercises;
}

const char* titleOf(const BookTree::Node* node) { return node->data ? node->data->title.cstr() : ""; }

}  // namespace

BookTree::BookTree(const char* fileName) : fileName(fileName) {}

bool BookTree::load() {
  if (root) return true;
  BookFileBuffer file(fileName.cstr());
  if (!file.isOpen()) {
    problem = file.problem();
    return false;
  }
  ipstream stream(&file);
  return loadFrom(stream);
}

// The length check: a book's first long is the size of the file.
std::string BookTree::lengthProblem(ipstream& is, std::streamoff size) {
  if (size == 0) return "it is empty";
  if (size < 4) return "it is not a book: it has only " + std::to_string(size) + (size == 1 ? " byte" : " bytes");
  is.seekg(0);
  const int32_t length = is.readLong();
  if (length == size) return "";
  return "it is not a book: its length field says " + std::to_string(length) + ", the file has " +
         std::to_string(size) + " bytes";
}

bool BookTree::loadFrom(ipstream& is) {
  if (root) return true;
  problem.clear();
  try {
    const std::streamoff size = is.size();
    problem = lengthProblem(is, size);
    if (!problem.empty()) return false;
    is.seekg(0);
    FileBlock block(true);
    block.read(is, size);
    const codec::CodePage* page = storedCodePage(*block.header);
    if (page == nullptr) {
      problem = "it is written in code page " + std::to_string(storedCodePageNumber(*block.header)) +
                ", which this version of Orvado does not know";
      is.clearReadLimit();
      return false;
    }
    auto tree = makeNode(block);
    exercises_ = block.isExercise() ? 0 : readChildren(is, tree.get(), block.end());
    is.clearReadLimit();
    root = std::move(tree);
    codePage_ = page;
    return true;
  } catch (const BookLimitError& e) {
    problem = e.what();
  } catch (const StreamError& e) {
    const std::streamoff at = is.lastReadPosition();
    problem = "it is damaged" + (at >= 0 ? " at byte " + std::to_string(at) : std::string()) + " (" + e.what() + ")";
  }
  is.clearReadLimit();
  return false;
}

int BookTree::rowCount() const { return root ? root->rowCount : 0; }

const char* BookTree::bookTitle() const {
  return root && root->data && root->data->title.length() > 0 ? root->data->title.cstr() : nullptr;
}

// The list viewer draws its rows top to bottom and scrolls by a row or a
// page: a row near the last one found is a few steps from it, whatever the
// size of the book.
BookTree::Node* BookTree::nodeAt(int row) const {
  constexpr int maxSteps = 256;
  if (!root || row < 0 || row >= root->rowCount) return nullptr;
  const bool cached =
      rowCache_.node != nullptr && rowCache_.root == root.get() && rowCache_.version == TreeNodeBase::shapeVersion();
  TreeNodeBase* node = nullptr;
  if (cached && std::abs(row - rowCache_.row) <= maxSteps) {
    node = rowCache_.node;
    for (int r = rowCache_.row; r < row && node != nullptr; ++r) node = node->nextVisible(root.get());
    for (int r = rowCache_.row; r > row && node != nullptr; --r) node = node->prevVisible(root.get());
  } else {
    node = root->nodeAt(row);
  }
  if (node != nullptr) rowCache_ = {TreeNodeBase::shapeVersion(), root.get(), row, static_cast<Node*>(node)};
  return static_cast<Node*>(node);
}

bool BookTree::collapseRow(int row) { return root && root->collapseRow(row); }

bool BookTree::expandRow(int row) { return root && root->expandRow(row); }

void BookTree::getText(char* dest, int row, std::size_t size) const {
  if (size == 0) return;
  dest[0] = '\0';
  const Node* node = nodeAt(row);
  if (node == nullptr) return;
  // The ancestors from depth 1 down to the parent each continue their line
  // when a sibling follows them.
  std::string text(2 * std::max(node->level - 1, 0), ' ');
  const TreeNodeBase* a = node->parent;
  for (int depth = node->level - 1; depth >= 1 && a != nullptr; --depth, a = a->parent) {
    if (a->hasNextSibling()) text[2 * (depth - 1) + 1] = verticalLine;
  }
  if (node->parent != nullptr) {
    text += ' ';
    text += node->hasNextSibling() ? branch : corner;
  }
  text += '[';
  text += node->state == TreeNodeBase::expanded ? '-' : node->state == TreeNodeBase::collapsed ? '+' : ' ';
  text += ']';
  text += titleOf(node);
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}

int BookTree::maxWidth() const {
  int width = 0;
  for (TreeNodeBase* node = root.get(); node != nullptr; node = node->nextVisible(root.get())) {
    const int titleWidth = static_cast<int>(std::strlen(titleOf(static_cast<Node*>(node))));
    width = std::max(width, titleWidth + node->level);
  }
  return width;
}
