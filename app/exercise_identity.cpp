/*
 * Derives exercise identities from the bytes of the book file. identifyExercises walks the
 * contents tree in book order, reads and hashes the block of each entry that has a kind code, and
 * counts equal hashes to tell identical blocks apart. identityText and buildText shorten the
 * results to hex text. The order of the walk decides the ranks, and through them the build text.
 */
#include "app/exercise_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "book/book_tree.h"

namespace {

// The digits a report shows: 64 bits tell the exercises of any book apart.
constexpr std::size_t shownDigits = 16;

// Reads `n` bytes at `at`; false on a short read.
bool readAt(int fd, int64_t at, std::string& bytes, std::size_t n) {
  bytes.resize(n);
  std::size_t done = 0;
  // pread may deliver less than asked, so the loop goes on from `done`. An interrupted call is
  // repeated; 0 means the end of the file and fails the read.
  while (done < n) {
    const ssize_t got = ::pread(fd, bytes.data() + done, n - done, static_cast<off_t>(at + static_cast<int64_t>(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// The exercise block at `filePos`: its first long is its length, bounded by
// the file.
bool readBlock(int fd, int64_t fileSize, int32_t filePos, std::string& block) {
  std::string length;
  if (filePos < 0 || !readAt(fd, filePos, length, 4)) return false;
  // The length is stored low byte first: 10 01 00 00 in hex is 0x110, or 272. The top byte is
  // widened before its shift so that it cannot run into the sign bit of an int.
  const uint32_t n = static_cast<uint8_t>(length[0]) | static_cast<uint8_t>(length[1]) << 8 |
                     static_cast<uint8_t>(length[2]) << 16 |
                     static_cast<uint32_t>(static_cast<uint8_t>(length[3])) << 24;
  // The length counts its own four bytes, so less than 4 is refused. The check against the rest of
  // the file comes before readAt sizes the buffer, so a damaged length cannot ask for gigabytes.
  if (n < 4 || static_cast<int64_t>(n) > fileSize - filePos) return false;
  return readAt(fd, filePos, block, n);
}

// The next entry in book order below `root`, without recursion.
const TreeNodeBase* nextInBook(const TreeNodeBase* node, const TreeNodeBase* root) {
  if (node->firstChild) return node->firstChild.get();
  while (node != nullptr && node != root && !node->nextSibling) node = node->parent;
  return node == nullptr || node == root ? nullptr : node->nextSibling.get();
}

// Closes the file on each way out of identifyExercises. A copy would close the same descriptor
// twice.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string identityText(const ExerciseIdentity& identity) {
  std::string text = hexText(identity.block).substr(0, shownDigits);
  if (identity.rank > 1) text += "/" + std::to_string(identity.rank);
  return text;
}

std::vector<BookExercise> identifyExercises(const BookTree& tree) {
  std::vector<BookExercise> found;
  if (!tree.root) return found;
  // O_NONBLOCK keeps the open from waiting on a pipe, which S_ISREG then turns away.
  Descriptor file{::open(tree.fileName.cstr(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return found;
  std::map<ContentHash, uint16_t> seen;
  std::string block;
  for (const TreeNodeBase* node = tree.root.get(); node != nullptr; node = nextInBook(node, tree.root.get())) {
    const auto* n = static_cast<const BookTree::Node*>(node);
    if (n->data == nullptr || n->data->kindCode[0] == '\0') continue;
    if (!readBlock(file.fd, st.st_size, n->data->filePos, block)) continue;
    BookExercise e;
    e.filePos = n->data->filePos;
    e.identity.block = hashBytes(block);
    // A new map entry starts at 0, so the first block with a hash gets rank 1. A block that could
    // not be read takes no rank.
    e.identity.rank = ++seen[e.identity.block];
    found.push_back(e);
  }
  return found;
}

std::string buildText(const std::vector<BookExercise>& exercises) {
  std::string all;
  for (const BookExercise& e : exercises) all += identityText(e.identity) + "\n";
  return hexText(hashBytes(all)).substr(0, shownDigits);
}
