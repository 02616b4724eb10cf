/*
 * Turns a book's kept answers into the bytes of an answer file and back. Both encoders build a
 * payload with Writer and let framed() put the header before it and the checksum after it.
 * decode() goes the other way: it checks the frame first and only then lets Reader walk through
 * the payload. The reading functions signal trouble by throwing Invalid or Newer, which decode()
 * turns into a Status. Writing and reading functions come in pairs and must change together,
 * because the reader refuses leftover bytes as well as missing ones.
 */
#include "app/answer_file.h"

#include <algorithm>
#include <cstring>

#include "book/answer_ref.h"

// The layout (integers little-endian):
//
//   magic 8 | version u16 | reserved u16 (0) | key 32 | payload length u32
//   payload | SHA-256 of everything before it, 32
//
// Version 2: key = SHA-256 of the book's title; payload = record count u32,
// then per record (by rising identity) its length u32 and
//   record version u16, then fields: tag u16 | length u32 | bytes
//   1 identity: block hash 32, rank u16
//   2 place: section count u16, each text; title text; kind text
//   3 answers: question count u16, per question: choice i16 (-1 or more),
//     slot count u16, per slot: mark u8 (0..2), score i16, text
//   4 mark: checked at i64, score i16, maximum i16
//   5 changed at i64
//   6 set aside: u8 (1)
//   7 attempts: count u16, per attempt: at i64, score i16, maximum i16
//   8 review: count u16, per question by rising index: question u16,
//     easiness u16, repetitions u16, interval u16, due day i32, last wrong
//     day i32, in review u8 (0 or 1), prompt text, wrong answer text
// A text is its length u16 (at most 255) and its bytes. Fields of other
// tags are kept as they are.
//
// Version 1: key = SHA-256 of the book's bytes; payload = exercise count
// u16, per exercise by rising file offset: offset i32, has mark u8 [checked
// at i64, score i16, maximum i16], then the answers as in field 3.

namespace answerfile {
namespace {

// 8 + 2 + 2 + 32 + 4 = 48 bytes, so with the checksum the shortest file decode() looks into has 80
// bytes.
constexpr std::size_t headerSize = sizeof magic + 2 + 2 + 32 + 4;
constexpr std::size_t checksumSize = 32;

// These numbers stand in the files, so a tag must keep its value. readRecord() takes tags from 1
// to lastTag as known and keeps others as raw bytes; a new tag therefore needs lastTag moved on
// and a case in readField().
enum Tag : uint16_t {
  tagIdentity = 1,
  tagPlace,
  tagAnswers,
  tagMark,
  tagChanged,
  tagSetAside,
  tagAttempts,
  tagReview,
  lastTag = tagReview
};

class Writer {
 public:
  void bytes(const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
  void u8(uint8_t v) { out += static_cast<char>(v); }
  void u16(uint16_t v) { number(v, 2); }
  void u32(uint32_t v) { number(v, 4); }
  void u64(uint64_t v) { number(v, 8); }
  // A longer text is cut, since Reader::text() refuses a length above 255: 300 bytes are written
  // as the length 255 and the first 255 bytes.
  void text(const std::string& s) {
    const std::size_t n = std::min<std::size_t>(s.size(), longestText);
    u16(static_cast<uint16_t>(n));
    bytes(s.data(), n);
  }
  // The length before the body is what lets a reader step over a tag it does not know.
  void field(uint16_t tag, const std::string& body) {
    u16(tag);
    u32(static_cast<uint32_t>(body.size()));
    out += body;
  }
  std::string out;

 private:
  // Lowest byte first, whatever the machine's own order: 0x0102 as a u16 becomes the bytes 02 01.
  void number(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
};

struct Invalid {};

// Every read is checked against what is left; a short record throws.
class Reader {
 public:
  // Only a view is held, so the bytes must outlive the reader and every part that take() returns.
  explicit Reader(std::string_view bytes) : in(bytes) {}
  std::string_view take(std::size_t n) {
    // substr() would quietly return a shorter part, so the length has to be compared first.
    if (n > in.size()) throw Invalid{};
    std::string_view part = in.substr(0, n);
    in.remove_prefix(n);
    return part;
  }
  uint8_t u8() { return static_cast<uint8_t>(take(1)[0]); }
  uint16_t u16() { return static_cast<uint16_t>(number(2)); }
  uint32_t u32() { return static_cast<uint32_t>(number(4)); }
  int32_t i32() { return static_cast<int32_t>(number(4)); }
  uint64_t u64() { return number(8); }
  std::string text() {
    const uint16_t n = u16();
    if (n > longestText) throw Invalid{};
    return std::string(take(n));
  }
  bool atEnd() const { return in.empty(); }

 private:
  uint64_t number(int n) {
    const std::string_view b = take(static_cast<std::size_t>(n));
    uint64_t v = 0;
    // Runs from the last byte to the first: 02 01 gives 0x01, then 0x0102. The cast to uint8_t
    // keeps bytes from 0x80 up from being sign-extended into the higher bits.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[static_cast<std::size_t>(i)]);
    return v;
  }
  std::string_view in;
};

void writeAnswers(Writer& w, const std::vector<QuestionAnswers>& questions) {
  w.u16(static_cast<uint16_t>(questions.size()));
  for (const QuestionAnswers& q : questions) {
    // A choice of -1 goes out as 0xFFFF and becomes -1 again through the int16_t cast in
    // readAnswers().
    w.u16(static_cast<uint16_t>(q.choice));
    w.u16(static_cast<uint16_t>(q.slots.size()));
    for (const SlotAnswer& s : q.slots) {
      w.u8(static_cast<uint8_t>(s.mark));
      w.u16(static_cast<uint16_t>(s.score));
      w.text(s.text);
    }
  }
}

std::vector<QuestionAnswers> readAnswers(Reader& r) {
  std::vector<QuestionAnswers> questions;
  const uint16_t count = r.u16();
  for (uint16_t i = 0; i < count; ++i) {
    QuestionAnswers q;
    q.choice = static_cast<int16_t>(r.u16());
    if (q.choice < -1) throw Invalid{};
    const uint16_t slots = r.u16();
    for (uint16_t j = 0; j < slots; ++j) {
      SlotAnswer s;
      s.mark = r.u8();
      if (s.mark > rsRight) throw Invalid{};
      s.score = static_cast<int16_t>(r.u16());
      s.text = r.text();
      q.slots.push_back(std::move(s));
    }
    questions.push_back(std::move(q));
  }
  return questions;
}

void writeMark(Writer& w, const KeptMark& m) {
  w.u64(static_cast<uint64_t>(m.markedAt));
  w.u16(static_cast<uint16_t>(m.score));
  w.u16(static_cast<uint16_t>(m.maxScore));
}

KeptMark readMark(Reader& r) {
  KeptMark m;
  m.markedAt = static_cast<int64_t>(r.u64());
  m.score = static_cast<int16_t>(r.u16());
  m.maxScore = static_cast<int16_t>(r.u16());
  return m;
}

void writeAttempts(Writer& w, const std::vector<KeptAttempt>& attempts) {
  w.u16(static_cast<uint16_t>(attempts.size()));
  for (const KeptAttempt& a : attempts) {
    w.u64(static_cast<uint64_t>(a.at));
    w.u16(static_cast<uint16_t>(a.score));
    w.u16(static_cast<uint16_t>(a.maxScore));
  }
}

std::vector<KeptAttempt> readAttempts(Reader& r) {
  std::vector<KeptAttempt> attempts;
  const uint16_t count = r.u16();
  for (uint16_t i = 0; i < count; ++i) {
    KeptAttempt a;
    a.at = static_cast<int64_t>(r.u64());
    a.score = static_cast<int16_t>(r.u16());
    a.maxScore = static_cast<int16_t>(r.u16());
    // Together the two comparisons also rule out a negative maximum.
    if (a.score < 0 || a.score > a.maxScore) throw Invalid{};
    attempts.push_back(a);
  }
  return attempts;
}

void writeReview(Writer& w, const std::vector<ReviewCard>& cards) {
  w.u16(static_cast<uint16_t>(cards.size()));
  for (const ReviewCard& c : cards) {
    w.u16(c.question);
    w.u16(c.easiness);
    w.u16(c.repetitions);
    w.u16(c.interval);
    w.u32(static_cast<uint32_t>(c.dueDay));
    w.u32(static_cast<uint32_t>(c.lastWrongDay));
    w.u8(c.inReview ? 1 : 0);
    w.text(c.prompt);
    w.text(c.wrongAnswer);
  }
}

// A schedule is never trusted: one card out of its ranges, or two for one
// question, makes the record damaged.
std::vector<ReviewCard> readReview(Reader& r) {
  std::vector<ReviewCard> cards;
  const uint16_t count = r.u16();
  for (uint16_t i = 0; i < count; ++i) {
    ReviewCard c;
    c.question = r.u16();
    c.easiness = r.u16();
    c.repetitions = r.u16();
    c.interval = r.u16();
    c.dueDay = r.i32();
    c.lastWrongDay = r.i32();
    const uint8_t inReview = r.u8();
    if (inReview > 1) throw Invalid{};
    c.inReview = inReview == 1;
    c.prompt = r.text();
    c.wrongAnswer = r.text();
    // Questions must rise strictly, which finds duplicates by looking at the previous card alone:
    // 0, 2, 2 fails at the third card.
    if (!review::isSound(c) || (!cards.empty() && cards.back().question >= c.question)) throw Invalid{};
    cards.push_back(std::move(c));
  }
  return cards;
}

// Builds one record as the layout version followed by its fields. A single Writer, f, serves as
// the body of one field after another, so it must be cleared before each new one. Mark, set aside,
// attempts and review are written only when there is something to say; a missing field reads back
// as the default.
std::string recordBytes(const KeptExercise& e) {
  Writer w;
  w.u16(recordVersion);
  Writer f;
  f.bytes(e.identity.block.data(), e.identity.block.size());
  f.u16(e.identity.rank);
  w.field(tagIdentity, f.out);
  f.out.clear();
  // Sections beyond the first 64 are dropped, because readField() treats a larger count as damage.
  const std::size_t sections = std::min<std::size_t>(e.sections.size(), mostSections);
  f.u16(static_cast<uint16_t>(sections));
  for (std::size_t i = 0; i < sections; ++i) f.text(e.sections[i]);
  f.text(e.title);
  f.text(e.kind);
  w.field(tagPlace, f.out);
  f.out.clear();
  writeAnswers(f, e.questions);
  w.field(tagAnswers, f.out);
  if (e.mark) {
    f.out.clear();
    writeMark(f, *e.mark);
    w.field(tagMark, f.out);
  }
  f.out.clear();
  f.u64(static_cast<uint64_t>(e.changedAt));
  w.field(tagChanged, f.out);
  if (e.setAside) w.field(tagSetAside, std::string(1, '\1'));
  if (!e.attempts.empty()) {
    f.out.clear();
    writeAttempts(f, e.attempts);
    w.field(tagAttempts, f.out);
  }
  if (!e.review.empty()) {
    f.out.clear();
    writeReview(f, e.review);
    w.field(tagReview, f.out);
  }
  // Fields that readRecord() did not know go back with the same tag and bytes, after the known
  // ones.
  for (const UnknownField& u : e.unknown) w.field(u.tag, u.bytes);
  return w.out;
}

// Thrown for a record layout other than recordVersion. It is kept apart from Invalid so that
// decode() can answer newer instead of damaged.
struct Newer {};

// Fills the part of the exercise that one field describes. The reader covers that field's body
// alone, so a wrong count inside it cannot run on into the next field.
void readField(KeptExercise& e, uint16_t tag, Reader& r, bool& identified) {
  switch (tag) {
    case tagIdentity: {
      const std::string_view hash = r.take(e.identity.block.size());
      std::memcpy(e.identity.block.data(), hash.data(), hash.size());
      e.identity.rank = r.u16();
      if (e.identity.rank == 0) throw Invalid{};
      identified = true;
      break;
    }
    case tagPlace: {
      const uint16_t sections = r.u16();
      if (sections > mostSections) throw Invalid{};
      for (uint16_t i = 0; i < sections; ++i) e.sections.push_back(r.text());
      e.title = r.text();
      e.kind = r.text();
      break;
    }
    case tagAnswers:
      e.questions = readAnswers(r);
      break;
    case tagMark:
      e.mark = readMark(r);
      break;
    case tagChanged:
      e.changedAt = static_cast<int64_t>(r.u64());
      break;
    case tagSetAside:
      if (r.u8() > 1) throw Invalid{};
      e.setAside = true;
      break;
    case tagAttempts:
      e.attempts = readAttempts(r);
      break;
    case tagReview:
      e.review = readReview(r);
      break;
    default:
      return;
  }
  // A known field must be used up exactly; bytes left over mean that its counts and its length
  // disagree.
  if (!r.atEnd()) throw Invalid{};
}

KeptExercise readRecord(Reader& r) {
  if (r.u16() != recordVersion) throw Newer{};
  KeptExercise e;
  bool identified = false;
  while (!r.atEnd()) {
    const uint16_t tag = r.u16();
    // The whole body is taken here, so the record's reader already stands at the next tag whatever
    // becomes of this field.
    const std::string_view body = r.take(r.u32());
    if (tag < tagIdentity || tag > lastTag) {
      e.unknown.push_back({tag, std::string(body)});
      continue;
    }
    Reader fieldReader(body);
    readField(e, tag, fieldReader, identified);
  }
  // Without an identity the answers could not be matched to an exercise.
  if (!identified) throw Invalid{};
  return e;
}

KeptBook readPayload(Reader& p) {
  KeptBook book;
  const uint32_t count = p.u32();
  for (uint32_t i = 0; i < count; ++i) {
    Reader record(p.take(p.u32()));
    KeptExercise e = readRecord(record);
    // Identities must rise strictly, so duplicates are refused too. encode() writes the exercises
    // in the order it finds them and relies on the book being sorted already.
    if (!book.exercises.empty() && !(book.exercises.back().identity < e.identity)) throw Invalid{};
    book.exercises.push_back(std::move(e));
  }
  if (!p.atEnd()) throw Invalid{};
  return book;
}

// The first version has no record lengths and no tags: each exercise starts where the one before
// it ends, so nothing unknown can be skipped here.
LegacyBook readLegacyPayload(Reader& p) {
  LegacyBook book;
  const uint16_t count = p.u16();
  for (uint16_t i = 0; i < count; ++i) {
    LegacyExercise e;
    e.filePos = static_cast<int32_t>(p.u32());
    if (e.filePos < 0) throw Invalid{};
    const uint8_t hasMark = p.u8();
    if (hasMark > 1) throw Invalid{};
    if (hasMark) e.mark = readMark(p);
    e.questions = readAnswers(p);
    if (!book.exercises.empty() && e.filePos <= book.exercises.back().filePos) throw Invalid{};
    book.exercises.push_back(std::move(e));
  }
  if (!p.atEnd()) throw Invalid{};
  return book;
}

std::string framed(uint16_t fileVersion, const ContentHash& key, const std::string& payload) {
  Writer w;
  w.bytes(magic, sizeof magic);
  w.u16(fileVersion);
  w.u16(0);
  w.bytes(key.data(), key.size());
  w.u32(static_cast<uint32_t>(payload.size()));
  w.out += payload;
  // Taken before the sum itself is appended, so it covers the header and the payload.
  const ContentHash sum = hashBytes(w.out);
  w.bytes(sum.data(), sum.size());
  return w.out;
}

}  // namespace

std::string encode(const KeptBook& book) {
  Writer payload;
  payload.u32(static_cast<uint32_t>(book.exercises.size()));
  for (const KeptExercise& e : book.exercises) {
    const std::string record = recordBytes(e);
    payload.u32(static_cast<uint32_t>(record.size()));
    payload.out += record;
  }
  return framed(version, book.bookKey, payload.out);
}

std::string encodeLegacy(const LegacyBook& book) {
  Writer payload;
  payload.u16(static_cast<uint16_t>(book.exercises.size()));
  for (const LegacyExercise& e : book.exercises) {
    payload.u32(static_cast<uint32_t>(e.filePos));
    payload.u8(e.mark ? 1 : 0);
    if (e.mark) writeMark(payload, *e.mark);
    writeAnswers(payload, e.questions);
  }
  return framed(legacyVersion, book.bookHash, payload.out);
}

// Returns the damaged status by default and sets ok only after the whole payload has been read.
// The checks go from cheap to costly, size, magic, version, length and checksum, and parsing comes
// last.
Decoded decode(std::string_view bytes) {
  Decoded result;
  // The lower bound also keeps the subtraction in the length check below from wrapping around
  // zero.
  if (bytes.size() < headerSize + checksumSize || bytes.size() > sizeLimit) return result;
  try {
    Reader r(bytes);
    if (r.take(sizeof magic) != std::string_view(magic, sizeof magic)) return result;
    const uint16_t fileVersion = r.u16();
    // Tested before the checksum, since a later version may arrange everything after this number
    // differently.
    if (fileVersion > version) {
      result.status = Status::newer;
      return result;
    }
    if (fileVersion < legacyVersion || r.u16() != 0) return result;
    ContentHash key{};
    const std::string_view hash = r.take(key.size());
    std::memcpy(key.data(), hash.data(), hash.size());
    const uint32_t length = r.u32();
    // The payload must fill the file exactly: a file of 100 bytes has to state a length of 20.
    if (length != bytes.size() - headerSize - checksumSize) return result;
    const ContentHash sum = hashBytes(bytes.substr(0, headerSize + length));
    if (bytes.substr(headerSize + length) != std::string_view(reinterpret_cast<const char*>(sum.data()), sum.size()))
      return result;
    Reader p(r.take(length));
    result.version = fileVersion;
    if (fileVersion == legacyVersion) {
      result.legacy = readLegacyPayload(p);
      result.legacy.bookHash = key;
    } else {
      result.book = readPayload(p);
      result.book.bookKey = key;
    }
    result.status = Status::ok;
    return result;
  } catch (const Invalid&) {
  } catch (const Newer&) {
    // A fresh value is returned so that records read before the exception do not reach the caller.
    // Invalid falls through to the same kind of fresh value, with the status damaged.
    Decoded newer;
    newer.status = Status::newer;
    return newer;
  }
  return Decoded{};
}

}  // namespace answerfile
