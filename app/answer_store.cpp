#include "app/answer_store.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/xdg_dirs.h"
#include "book/answer_ref.h"
#include "tv/atomic_file.h"
#include "tv/regular_file_buffer.h"

namespace fs = std::filesystem;

// --- Records -------------------------------------------------------------

KeptExercise* KeptBook::find(int32_t filePos) {
  auto it =
      std::find_if(exercises.begin(), exercises.end(), [&](const KeptExercise& e) { return e.filePos == filePos; });
  return it == exercises.end() ? nullptr : &*it;
}

const KeptExercise* KeptBook::find(int32_t filePos) const { return const_cast<KeptBook*>(this)->find(filePos); }

void KeptBook::put(KeptExercise exercise) {
  auto it = std::lower_bound(exercises.begin(), exercises.end(), exercise.filePos,
                             [](const KeptExercise& e, int32_t pos) { return e.filePos < pos; });
  if (it != exercises.end() && it->filePos == exercise.filePos) *it = std::move(exercise);
  else exercises.insert(it, std::move(exercise));
}

void KeptBook::remove(int32_t filePos) {
  std::erase_if(exercises, [&](const KeptExercise& e) { return e.filePos == filePos; });
}

// --- The file format -------------------------------------------------------
//
//   magic 8 | version u16 | reserved u16 (0) | book hash 32 | payload length u32
//   payload | SHA-256 of everything before it, 32
//
// payload: exercise count u16, then per exercise (by rising place):
//   place i32 | has mark u8 (0, 1) [marked at i64, score i16, maximum i16]
//   question count u16, per question: choice i16 (-1 or more), slot count u16,
//   per slot: mark u8 (0..2), score i16, text length u16 (0..255), text
//
// Integers are little-endian.

namespace answerfile {
namespace {

constexpr std::size_t headerSize = sizeof magic + 2 + 2 + 32 + 4;
constexpr std::size_t checksumSize = 32;

class Writer {
 public:
  void bytes(const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
  void u8(uint8_t v) { out += static_cast<char>(v); }
  void u16(uint16_t v) { number(v, 2); }
  void u32(uint32_t v) { number(v, 4); }
  void u64(uint64_t v) { number(v, 8); }
  std::string out;

 private:
  void number(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
};

// Every read is checked against what is left; a short record throws.
class Reader {
 public:
  struct Short {};
  explicit Reader(std::string_view bytes) : in(bytes) {}
  std::string_view take(std::size_t n) {
    if (n > in.size()) throw Short{};
    std::string_view part = in.substr(0, n);
    in.remove_prefix(n);
    return part;
  }
  uint8_t u8() { return static_cast<uint8_t>(take(1)[0]); }
  uint16_t u16() { return static_cast<uint16_t>(number(2)); }
  uint32_t u32() { return static_cast<uint32_t>(number(4)); }
  uint64_t u64() { return number(8); }
  bool atEnd() const { return in.empty(); }

 private:
  uint64_t number(int n) {
    const std::string_view b = take(static_cast<std::size_t>(n));
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[static_cast<std::size_t>(i)]);
    return v;
  }
  std::string_view in;
};

void writeExercise(Writer& w, const KeptExercise& e) {
  w.u32(static_cast<uint32_t>(e.filePos));
  w.u8(e.mark ? 1 : 0);
  if (e.mark) {
    w.u64(static_cast<uint64_t>(e.mark->markedAt));
    w.u16(static_cast<uint16_t>(e.mark->score));
    w.u16(static_cast<uint16_t>(e.mark->maxScore));
  }
  w.u16(static_cast<uint16_t>(e.questions.size()));
  for (const QuestionAnswers& q : e.questions) {
    w.u16(static_cast<uint16_t>(q.choice));
    w.u16(static_cast<uint16_t>(q.slots.size()));
    for (const SlotAnswer& s : q.slots) {
      w.u8(static_cast<uint8_t>(s.mark));
      w.u16(static_cast<uint16_t>(s.score));
      const std::size_t n = std::min<std::size_t>(s.text.size(), longestText);
      w.u16(static_cast<uint16_t>(n));
      w.bytes(s.text.data(), n);
    }
  }
}

struct Invalid {};

KeptExercise readExercise(Reader& r) {
  KeptExercise e;
  e.filePos = static_cast<int32_t>(r.u32());
  if (e.filePos < 0) throw Invalid{};
  const uint8_t hasMark = r.u8();
  if (hasMark > 1) throw Invalid{};
  if (hasMark) {
    KeptMark m;
    m.markedAt = static_cast<int64_t>(r.u64());
    m.score = static_cast<int16_t>(r.u16());
    m.maxScore = static_cast<int16_t>(r.u16());
    e.mark = m;
  }
  const uint16_t questions = r.u16();
  for (uint16_t i = 0; i < questions; ++i) {
    QuestionAnswers q;
    q.choice = static_cast<int16_t>(r.u16());
    if (q.choice < -1) throw Invalid{};
    const uint16_t slots = r.u16();
    for (uint16_t j = 0; j < slots; ++j) {
      SlotAnswer s;
      s.mark = r.u8();
      if (s.mark > rsRight) throw Invalid{};
      s.score = static_cast<int16_t>(r.u16());
      const uint16_t n = r.u16();
      if (n > longestText) throw Invalid{};
      s.text = std::string(r.take(n));
      q.slots.push_back(std::move(s));
    }
    e.questions.push_back(std::move(q));
  }
  return e;
}

}  // namespace

std::string encode(const KeptBook& book) {
  Writer payload;
  const std::size_t count = std::min<std::size_t>(book.exercises.size(), 0xFFFF);
  payload.u16(static_cast<uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) writeExercise(payload, book.exercises[i]);

  Writer w;
  w.bytes(magic, sizeof magic);
  w.u16(version);
  w.u16(0);
  w.bytes(book.bookHash.data(), book.bookHash.size());
  w.u32(static_cast<uint32_t>(payload.out.size()));
  w.out += payload.out;
  const ContentHash sum = hashBytes(w.out);
  w.bytes(sum.data(), sum.size());
  return w.out;
}

Decoded decode(std::string_view bytes) {
  Decoded result;
  if (bytes.size() < headerSize + checksumSize || bytes.size() > sizeLimit) return result;
  try {
    Reader r(bytes);
    if (r.take(sizeof magic) != std::string_view(magic, sizeof magic)) return result;
    const uint16_t fileVersion = r.u16();
    if (fileVersion > version) {
      result.status = Status::newer;
      return result;
    }
    if (fileVersion != version || r.u16() != 0) return result;
    const std::string_view hash = r.take(result.book.bookHash.size());
    std::memcpy(result.book.bookHash.data(), hash.data(), hash.size());
    const uint32_t length = r.u32();
    if (length != bytes.size() - headerSize - checksumSize) return result;
    const ContentHash sum = hashBytes(bytes.substr(0, headerSize + length));
    if (bytes.substr(headerSize + length) != std::string_view(reinterpret_cast<const char*>(sum.data()), sum.size()))
      return result;

    Reader p(r.take(length));
    const uint16_t count = p.u16();
    for (uint16_t i = 0; i < count; ++i) {
      KeptExercise e = readExercise(p);
      if (!result.book.exercises.empty() && e.filePos <= result.book.exercises.back().filePos) return Decoded{};
      result.book.exercises.push_back(std::move(e));
    }
    if (!p.atEnd()) return Decoded{};
    result.status = Status::ok;
    return result;
  } catch (const Reader::Short&) {
  } catch (const Invalid&) {
  }
  return Decoded{};
}

}  // namespace answerfile

// --- Files ---------------------------------------------------------------------

AnswerStore::AnswerStore(fs::path dir) : folder_(anyFolder(std::move(dir))) {}

AnswerStore::AnswerStore(UserFolder folder) : folder_(std::move(folder)) {}

AnswerStore AnswerStore::standard() { return AnswerStore(orvadoStateFolder()); }

fs::path AnswerStore::fileFor(const ContentHash& book) const { return dir() / (hexText(book) + extension); }

namespace {

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

AnswerStore::Loaded AnswerStore::load(const ContentHash& book, bool moveDamagedAside) const {
  Loaded loaded;
  using S = Loaded::Status;
  if (!folder_.problem.empty()) {
    loaded.status = S::unreadable;
    loaded.message = "There is no folder for kept answers: " + folder_.problem + ".";
    return loaded;
  }
  const fs::path file = fileFor(book);
  std::string bytes, error = replacingProblem(file);
  if (!error.empty() ||
      !readRegularFile(file.c_str(), bytes, error, FileLimit{answerfile::sizeLimit, "a kept answers file"})) {
    if (error == fileOpenProblem(ENOENT)) return loaded;
    loaded.status = S::unreadable;
    loaded.message = "Your kept answers (" + file.string() + ") could not be read: " + error + ".";
    return loaded;
  }
  answerfile::Decoded decoded = answerfile::decode(bytes);
  if (decoded.status == answerfile::Status::ok && decoded.book.bookHash == book) {
    loaded.status = S::ok;
    loaded.book = std::move(decoded.book);
    return loaded;
  }
  if (decoded.status == answerfile::Status::newer) {
    loaded.status = S::newer;
    loaded.message = "Your kept answers (" + file.string() +
                     ") were written by a newer Orvado. They are left alone and not kept in this run.";
    return loaded;
  }
  loaded.status = S::damaged;
  loaded.message = "Your kept answers for this book were damaged and are not used.";
  if (moveDamagedAside) {
    const fs::path aside = fs::path(file).concat(".damaged-" + timeStamp());
    if (::rename(file.c_str(), aside.c_str()) == 0) loaded.message += " The file was moved to " + aside.string() + ".";
    else loaded.message += " It could not be moved aside: " + std::string(std::strerror(errno)) + ".";
  }
  return loaded;
}

std::string AnswerStore::save(const KeptBook& book) const {
  if (std::string error = makePrivateDirs(folder_); !error.empty()) return error;
  return replaceFileAtomically(fileFor(book.bookHash), answerfile::encode(book));
}

std::string AnswerStore::erase(const ContentHash& book) const {
  if (!folder_.problem.empty()) return {};  // nothing can have been kept
  if (::unlink(fileFor(book).c_str()) != 0 && errno != ENOENT) return std::strerror(errno);
  return {};
}
