/*
 * Lays help topics out into lines and moves them to and from a help file. The header leads to the
 * index, the index turns a context into a stream position, and a topic is read from there anew for
 * each request. A topic keeps its paragraphs in one string and its lines as ranges in that string,
 * worked out again only when needed. When writing, recordPositionInIndex must come before
 * putTopic, since it notes where the next topic will start; save() then puts the index behind the
 * last topic and fills in the header.
 */
#include "tv/help_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr char signature[4] = {'F', 'B', 'H', 'F'};
constexpr int32_t firstTopicPos = 12;
constexpr int maxIndexContexts = 0xFFFF;  // the index count is a word

uint16_t checkedWord(std::size_t n, const char* what) {
  if (n > 0xFFFF) throw StreamError(what);
  return static_cast<uint16_t>(n);
}

}  // namespace

// ---- THelpTopic -----------------------------------------------------------

TStreamable* THelpTopic::build() { return new THelpTopic; }

void THelpTopic::addParagraph(std::string_view text, bool wrap) {
  // The start is the size before the append: "abc" and then "de" give {0, 3} and {3, 2} in
  // "abcde", with no separator between them.
  paragraphs_.push_back({text_.size(), text.size(), wrap});
  text_.append(text);
  laidOut_ = false;
}

void THelpTopic::addCrossRef(const TCrossRef& ref) {
  refs_.push_back(ref);
  laidOut_ = false;
}

// The view points into text_, so it must not be kept across a later addParagraph or read; a bad
// index throws std::out_of_range.
std::string_view THelpTopic::paragraphText(int i) const {
  const Paragraph& p = paragraphs_.at(i);
  return std::string_view(text_).substr(p.start, p.size);
}

void* THelpTopic::read(ipstream& is) {
  text_.clear();
  paragraphs_.clear();
  refs_.clear();
  laidOut_ = false;
  uint16_t paragraphCount = is.readWord();
  for (uint16_t i = 0; i < paragraphCount; ++i) {
    uint16_t size = is.readWord();
    bool wrap = is.readWord() != 0;
    if (size > is.remaining()) throw StreamError("help paragraph runs past the end of the data");
    std::string text(size, '\0');
    is.readBytes(text.data(), size);
    addParagraph(text, wrap);
  }
  uint16_t refCount = is.readWord();
  if (refCount * std::streamoff(5) > is.remaining())
    throw StreamError("help cross references run past the end of the data");
  refs_.reserve(refCount);
  for (uint16_t i = 0; i < refCount; ++i) {
    TCrossRef ref;
    ref.ref = is.readWord();
    ref.offset = is.readWord();
    ref.length = is.readByte();
    refs_.push_back(ref);
  }
  return this;
}

void THelpTopic::write(opstream& os) const {
  os.writeWord(checkedWord(paragraphs_.size(), "too many help paragraphs"));
  for (const Paragraph& p : paragraphs_) {
    os.writeWord(checkedWord(p.size, "help paragraph too long"));
    os.writeWord(p.wrap ? 1 : 0);
    os.writeBytes(text_.data() + p.start, p.size);
  }
  os.writeWord(checkedWord(refs_.size(), "too many help cross references"));
  for (const TCrossRef& ref : refs_) {
    os.writeWord(static_cast<uint16_t>(ref.ref));
    os.writeWord(static_cast<uint16_t>(ref.offset));
    os.writeByte(ref.length);
  }
}

void THelpTopic::setWidth(int aWidth) {
  if (aWidth != width_) laidOut_ = false;
  width_ = aWidth;
}

// Blanks inside a cross reference are not break points.
std::vector<bool> THelpTopic::referenceMask() const {
  std::vector<bool> inRef(text_.size(), false);
  for (const TCrossRef& ref : refs_) {
    if (ref.offset < 1) continue;
    std::size_t from = static_cast<std::size_t>(ref.offset - 1);
    // Offset 5 with length 3 marks bytes 4 to 6; a reference that runs past the text is cut at its
    // end.
    std::size_t to = std::min(text_.size(), from + ref.length);
    for (std::size_t i = from; i < to; ++i) inRef[i] = true;
  }
  return inRef;
}

// Breaks one stretch without line feeds at the last blank that fits. With width 10, "hello world
// foo" becomes "hello" and "world foo": the search starts at index 10, steps back to the blank at
// 5, and the 9 bytes left from index 6 fit.
void THelpTopic::layOutSegment(std::size_t start, std::size_t end, bool wrap, const std::vector<bool>& inRef) {
  // An empty stretch ends here too and gives an empty line, which keeps the blank lines of the
  // text.
  if (!wrap || width_ <= 0 || end - start <= static_cast<std::size_t>(width_)) {
    lines_.push_back({start, end - start});
    return;
  }
  auto width = static_cast<std::size_t>(width_);
  std::size_t pos = start;
  while (pos < end) {
    if (end - pos <= width) {
      lines_.push_back({pos, end - pos});
      break;
    }
    // Starts one past the last column, so a word that fills the width exactly stays whole; pos +
    // width is below end here, so the access stays inside the text.
    std::size_t blank = pos + width;
    while (blank > pos && (text_[blank] != ' ' || inRef[blank])) --blank;
    if (blank == pos) {
      // One word (or reference) wider than the line: cut it.
      lines_.push_back({pos, width});
      pos += width;
    } else {
      while (blank > pos && text_[blank - 1] == ' ') --blank;
      lines_.push_back({pos, blank - pos});
      pos = blank;
    }
    while (pos < end && text_[pos] == ' ') ++pos;
  }
}

void THelpTopic::layOut() {
  if (laidOut_) return;
  lines_.clear();
  std::vector<bool> inRef = referenceMask();
  for (const Paragraph& p : paragraphs_) {
    std::size_t pos = p.start;
    std::size_t end = p.start + p.size;
    while (pos < end) {
      std::size_t lineEnd = text_.find('\n', pos);
      // The search runs over the whole text, so a line feed in a later paragraph is pulled back to
      // this one's end.
      if (lineEnd == std::string::npos || lineEnd > end) lineEnd = end;
      layOutSegment(pos, lineEnd, p.wrap, inRef);
      // Steps over the line feed: "a\n\nb" gives "a", an empty line and "b", while a line feed at
      // the paragraph's end adds no line.
      pos = lineEnd + 1;
    }
  }
  laidOut_ = true;
}

int THelpTopic::numLines() {
  layOut();
  return static_cast<int>(lines_.size());
}

std::string THelpTopic::getLine(int line) {
  layOut();
  if (line < 1 || line > static_cast<int>(lines_.size())) return std::string();
  const Line& l = lines_[static_cast<std::size_t>(line - 1)];
  return text_.substr(l.start, l.length);
}

char* THelpTopic::getLine(int line, char* buffer, int bufSize) {
  if (bufSize <= 0) return buffer;
  std::string s = getLine(line);
  std::size_t kept = std::min(s.size(), static_cast<std::size_t>(bufSize - 1));
  std::memcpy(buffer, s.data(), kept);
  buffer[kept] = '\0';
  return buffer;
}

void THelpTopic::getCrossRef(int i, int& line, int& column, uint8_t& length, int& ref) {
  layOut();
  const TCrossRef& r = refs_.at(static_cast<std::size_t>(i));
  length = r.length;
  ref = r.ref;
  std::size_t pos = r.offset > 0 ? static_cast<std::size_t>(r.offset - 1) : 0;
  auto after =
      std::upper_bound(lines_.begin(), lines_.end(), pos, [](std::size_t p, const Line& l) { return p < l.start; });
  if (after == lines_.begin()) {
    line = 1;
    column = 0;
    return;
  }
  --after;
  line = static_cast<int>(after - lines_.begin()) + 1;
  column = static_cast<int>(pos - after->start);
}

// ---- THelpIndex -----------------------------------------------------------

TStreamable* THelpIndex::build() { return new THelpIndex; }

void* THelpIndex::read(ipstream& is) {
  uint16_t count = is.readWord();
  if (count * std::streamoff(4) > is.remaining()) throw StreamError("help index runs past the end of the data");
  positions_.assign(count, -1);
  for (int32_t& pos : positions_) pos = is.readLong();
  return this;
}

void THelpIndex::write(opstream& os) const {
  os.writeWord(checkedWord(positions_.size(), "help index too large"));
  for (int32_t pos : positions_) os.writeLong(pos);
}

int32_t THelpIndex::position(int context) const {
  if (context < 0 || context >= size()) return -1;
  return positions_[static_cast<std::size_t>(context)];
}

void THelpIndex::add(int context, int32_t position) {
  // The highest context is 65534, which makes 65535 entries, the most the count word can hold.
  if (context < 0 || context >= maxIndexContexts) throw std::out_of_range("help context out of range");
  // Skipped contexts get -1: adding context 5 to an empty index makes 6 entries, five of them
  // without a topic.
  if (context >= size()) positions_.resize(static_cast<std::size_t>(context) + 1, -1);
  positions_[static_cast<std::size_t>(context)] = position;
}

// ---- THelpFile ------------------------------------------------------------

THelpFile::THelpFile(iopstream& s, bool ownsStream)
    : stream_(&s), ownsStream_(ownsStream), index_(std::make_unique<THelpIndex>()) {
  if (s.rdbuf() == nullptr) return;
  size_ = s.size();
  if (size_ == 0) startNew();
  else openExisting();
}

THelpFile::~THelpFile() {
  if (modified_) {
    try {
      save();
    } catch (const StreamError&) {
      // Nobody to tell from a destructor; callers that care call save().
    }
  }
  if (ownsStream_) delete stream_;
}

void THelpFile::openExisting() {
  try {
    stream_->seekg(0);
    char sig[4];
    stream_->readBytes(sig, sizeof sig);
    if (std::memcmp(sig, signature, sizeof sig) != 0) return;
    stream_->readLong();  // the length; the real size is what counts
    int32_t pos = stream_->readLong();
    if (pos < firstTopicPos || pos >= size_) return;
    stream_->seekg(pos);
    THelpIndex* index = stream_->readPointer<THelpIndex>();
    if (index == nullptr) return;
    index_.reset(index);
    // New topics start where the old index stands and overwrite it, so save() has to write the
    // index again behind them.
    indexPos_ = pos;
    valid_ = true;
  } catch (const StreamError&) {
    index_ = std::make_unique<THelpIndex>();
  }
}

void THelpFile::startNew() {
  try {
    stream_->seekp(0);
    stream_->writeBytes(signature, sizeof signature);
    stream_->writeLong(0);
    stream_->writeLong(0);
  } catch (const StreamError&) {
    return;  // an empty file opened for reading only: no topics
  }
  indexPos_ = firstTopicPos;
  size_ = firstTopicPos;
  valid_ = true;
  modified_ = true;
}

THelpTopic* THelpFile::invalidTopic() {
  auto* topic = new THelpTopic;
  topic->addParagraph("\n No help available in this context.", false);
  return topic;
}

THelpTopic* THelpFile::getTopic(int context) {
  int32_t pos = index_->position(context);
  if (pos < firstTopicPos || pos >= size_) return invalidTopic();
  try {
    stream_->seekg(pos);
    THelpTopic* topic = stream_->readPointer<THelpTopic>();
    return topic != nullptr ? topic : invalidTopic();
  } catch (const StreamError&) {
    return invalidTopic();
  }
}

// Several contexts can share a topic: recording 3 and 7 before one putTopic gives both the same
// position.
void THelpFile::recordPositionInIndex(int context) {
  index_->add(context, indexPos_);
  modified_ = true;
}

void THelpFile::putTopic(const THelpTopic& topic) {
  stream_->seekp(indexPos_);
  stream_->writePointer(&topic);
  std::streamoff end = stream_->tellp();
  // Index positions are signed 32-bit numbers. The throw comes before indexPos_ moves, so the next
  // write starts at the same place.
  if (end < 0 || end > 0x7FFFFFFF) throw StreamError("help file too large");
  indexPos_ = static_cast<int32_t>(end);
  size_ = std::max(size_, end);
  modified_ = true;
}

void THelpFile::save() {
  // Cleared first, so the destructor does not retry a save that failed.
  modified_ = false;
  stream_->seekp(indexPos_);
  stream_->writePointer(index_.get());
  std::streamoff end = stream_->tellp();
  stream_->seekp(4);
  // The count leaves out the signature and itself: an end at 100 is stored as 92. indexPos_ stays
  // put, so a later topic overwrites this index and needs another save.
  stream_->writeLong(static_cast<int32_t>(end - 8));
  stream_->writeLong(indexPos_);
  stream_->flush();
  size_ = std::max(size_, end);
}
