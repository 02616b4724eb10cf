/*
 * Stores object graphs as bytes in a std::streambuf and rebuilds them. Typed reads and writes end
 * in readRaw() and writeRaw(), which throw StreamError when the buffer is absent or transfers too
 * little. A whole object is '[', its class name, its own record and ']'; a pointer adds a leading
 * tag, and may instead be null or the number of an object met earlier. Reader and writer each keep
 * such a numbering, and a seek clears it, so reading has to start where the writer's numbering
 * started. The registry turns a class name into an empty object, and the file streams supply the
 * buffer.
 */
#include "tv/streams.h"

#include <cstring>
#include <memory>

namespace {

// Nested whole objects recurse through read(); a crafted stream must not be
// able to exhaust the stack with them.
constexpr int maxObjectNesting = 512;
constexpr uint8_t objectStart = '[';
constexpr uint8_t objectEnd = ']';
constexpr uint8_t tagNull = 0;
constexpr uint8_t tagReference = 1;
constexpr uint8_t tagObject = 2;
constexpr uint8_t nullStringLength = 0xFF;
// The length is a single byte and 255 already means the null string, which leaves 254 as the
// longest.
constexpr std::size_t maxStringLength = 254;

std::map<std::string, TStreamableClass>& registryMap() {
  // Built on the first call, so classes can be added even during static initialisation.
  static std::map<std::string, TStreamableClass> classes;
  return classes;
}

std::streampos failedPos() { return std::streampos(std::streamoff(-1)); }

}  // namespace

// ---- registry -------------------------------------------------------------

namespace pstreamRegistry {

// The result points into the map and stays valid as other classes are added, since map nodes do
// not move.
const TStreamableClass* lookup(const std::string& name) {
  auto& classes = registryMap();
  auto it = classes.find(name);
  return it == classes.end() ? nullptr : &it->second;
}

// The map key is a copy of the name, but the stored record keeps the caller's name pointer, so
// that text must outlive the registry.
void add(const TStreamableClass& cls) {
  auto& classes = registryMap();
  auto it = classes.find(cls.name);
  if (it == classes.end()) classes.emplace(cls.name, cls);
  else if (it->second.build != cls.build) it->second = cls;
}

}  // namespace pstreamRegistry

// ---- pstream --------------------------------------------------------------

pstream::pstream(std::streambuf* buf) : buf_(buf) {}

// ---- ipstream -------------------------------------------------------------

ipstream::ipstream(std::streambuf* buf) : pstream(buf) {}

ipstream::ipstream() : pstream(nullptr) {}

void ipstream::readRaw(void* data, std::size_t n) {
  // Reading nothing succeeds even without a buffer, and leaves lastRead_ as it was.
  if (n == 0) return;
  if (buf_ == nullptr) throw StreamError("stream is not open");
  lastRead_ = -1;
  if (readLimit_ >= 0) {
    std::streamoff pos = tellg();
    lastRead_ = pos;
    // Checked before any byte is consumed: with a limit of 100, 4 bytes at 98 would end at 102 and
    // throw, while 2 bytes pass. A negative position means the buffer could not tell where it is.
    if (pos < 0 || pos + static_cast<std::streamoff>(n) > readLimit_)
      throw StreamError("read past the end of the record");
  }
  std::streamsize got = buf_->sgetn(static_cast<char*>(data), static_cast<std::streamsize>(n));
  if (got != static_cast<std::streamsize>(n)) throw StreamError("unexpected end of stream data");
}

uint8_t ipstream::readByte() {
  uint8_t b;
  readRaw(&b, 1);
  return b;
}

uint16_t ipstream::readWord() {
  uint8_t b[2];
  readRaw(b, 2);
  // The low byte comes first: 0x34 0x12 gives 0x1234.
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int32_t ipstream::readLong() {
  uint8_t b[4];
  readRaw(b, 4);
  // Widened to unsigned before shifting, so a high top byte never shifts into an int's sign bit.
  // FE FF FF FF gives 0xFFFFFFFE, which becomes -2.
  uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return static_cast<int32_t>(v);
}

void ipstream::readBytes(void* data, std::size_t n) { readRaw(data, n); }

char* ipstream::readString() {
  uint8_t len = readByte();
  if (len == nullStringLength) return nullptr;
  // The smart pointer frees the text if the read throws; on success the caller takes it over and
  // must use delete[].
  auto text = std::make_unique<char[]>(len + 1u);
  readRaw(text.get(), len);
  text[len] = '\0';
  return text.release();
}

char* ipstream::readString(char* buf, std::size_t bufSize) {
  uint8_t len = readByte();
  // Null and empty strings look the same to the caller here, unlike in the allocating overload.
  if (len == nullStringLength) len = 0;
  char text[256];
  // The whole string is read even when buf is smaller, so the next field starts at the right byte.
  readRaw(text, len);
  if (bufSize == 0) return buf;
  // A 10-byte string into a buffer of 8 keeps 7 bytes and the terminator. Size 0 has returned
  // above, as bufSize - 1 would wrap around.
  std::size_t kept = len < bufSize - 1 ? len : bufSize - 1;
  std::memcpy(buf, text, kept);
  buf[kept] = '\0';
  return buf;
}

void ipstream::expectByte(uint8_t expected, const char* what) {
  if (readByte() != expected) throw StreamError(what);
}

std::string ipstream::readClassName() {
  std::unique_ptr<char[]> name(readString());
  if (name == nullptr) throw StreamError("stream object without a class name");
  return std::string(name.get());
}

namespace {
// Keeps the nesting depth of whole objects being read.
class NestingGuard {
 public:
  explicit NestingGuard(int& depth) : depth_(depth) {
    if (++depth_ > maxObjectNesting) {
      // The destructor does not run when a constructor throws, so the count is restored here.
      --depth_;
      throw StreamError("stream objects nested too deeply");
    }
  }
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& depth_;
};
}  // namespace

void ipstream::readBody(TStreamable& obj) {
  // Numbered before its record is read, so that the objects inside it come
  // after it. A failed read forgets the object and everything after it, so
  // no later back reference can reach a destroyed object.
  std::size_t index = readObjects_.size();
  readObjects_.push_back(&obj);
  try {
    obj.read(*this);
    // The bracket also checks that read() consumed exactly as much as was written for the object.
    expectByte(objectEnd, "stream object without its closing ']'");
  } catch (...) {
    readObjects_.resize(index);
    throw;
  }
}

TStreamable* ipstream::readObjectPointer() {
  uint8_t tag = readByte();
  switch (tag) {
    case tagNull:
      return nullptr;
    case tagReference: {
      uint16_t index = readWord();
      // Objects still being read are already numbered, so a child can refer to its enclosing
      // object, whose fields may not all be filled yet.
      if (index >= readObjects_.size()) throw StreamError("stream reference to an object never read");
      return readObjects_[index];
    }
    case tagObject: {
      // Held until the object is complete, so depth_ counts the enclosing objects of both kinds,
      // pointed to and embedded.
      NestingGuard guard(depth_);
      expectByte(objectStart, "stream object without its opening '['");
      std::string name = readClassName();
      const TStreamableClass* cls = pstreamRegistry::lookup(name);
      if (cls == nullptr) throw StreamError("unknown stream class \"" + name + "\"");
      // Owned here until complete: if its record is bad, readBody() drops it from the numbering
      // and then this pointer deletes it.
      std::unique_ptr<TStreamable> obj(cls->build());
      if (obj == nullptr) throw StreamError("stream class \"" + name + "\" can not be built");
      readBody(*obj);
      return obj.release();
    }
    default:
      throw StreamError("bad object pointer tag in stream");
  }
}

void ipstream::discardNewObject(TStreamable* p, std::size_t numberBefore) {
  // With 5 objects known before, a new one got number 5 and is found there. A back reference added
  // nothing, so its object, owned elsewhere, is left alone.
  if (readObjects_.size() > numberBefore && readObjects_[numberBefore] == p) {
    readObjects_.resize(numberBefore);
    delete p;
  }
}

void ipstream::readObject(TStreamable& obj) {
  NestingGuard guard(depth_);
  expectByte(objectStart, "stream object without its opening '['");
  std::string name = readClassName();
  // The name must match exactly; a derived class is refused. The object is the caller's, yet it is
  // numbered too, so it must stay alive while later references may name it.
  if (name != obj.streamableName())
    throw StreamError("stream object \"" + name + "\" where \"" + obj.streamableName() + "\" was expected");
  readBody(obj);
}

std::streampos ipstream::tellg() {
  if (buf_ == nullptr) return failedPos();
  return buf_->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
}

void ipstream::seekg(std::streampos pos) {
  // Forgotten even when the seek then fails. The read limit stays in force.
  readObjects_.clear();
  if (buf_ == nullptr || buf_->pubseekpos(pos, std::ios_base::in) == failedPos())
    throw StreamError("seek outside the stream data");
}

// An absolute offset in the data, not a count; a negative value switches the check off.
void ipstream::setReadLimit(std::streampos end) { readLimit_ = end; }

void ipstream::clearReadLimit() { readLimit_ = -1; }

std::streamoff ipstream::size() {
  if (buf_ == nullptr) return 0;
  std::streampos here = tellg();
  std::streampos end = buf_->pubseekoff(0, std::ios_base::end, std::ios_base::in);
  // Measuring moves the read position to the end, so it is put back for the next read.
  if (here != failedPos()) buf_->pubseekpos(here, std::ios_base::in);
  return end == failedPos() ? 0 : std::streamoff(end);
}

std::streamoff ipstream::remaining() {
  std::streamoff here = tellg();
  if (here < 0) return 0;
  std::streamoff end = size();
  // With 100 bytes of data, a limit of 80 and the position at 30, the result is 50; at or beyond
  // the limit it is 0.
  if (readLimit_ >= 0 && readLimit_ < end) end = readLimit_;
  return end > here ? end - here : 0;
}

// ---- opstream -------------------------------------------------------------

opstream::opstream(std::streambuf* buf) : pstream(buf) {}

opstream::opstream() : pstream(nullptr) {}

void opstream::writeRaw(const void* data, std::size_t n) {
  if (n == 0) return;
  if (buf_ == nullptr) throw StreamError("stream is not open");
  std::streamsize put = buf_->sputn(static_cast<const char*>(data), static_cast<std::streamsize>(n));
  if (put != static_cast<std::streamsize>(n)) throw StreamError("unable to write stream data");
}

void opstream::writeByte(uint8_t b) { writeRaw(&b, 1); }

void opstream::writeWord(uint16_t w) {
  uint8_t b[2] = {uint8_t(w), uint8_t(w >> 8)};
  writeRaw(b, 2);
}

void opstream::writeLong(int32_t l) {
  auto v = static_cast<uint32_t>(l);
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  writeRaw(b, 4);
}

void opstream::writeBytes(const void* data, std::size_t n) { writeRaw(data, n); }

void opstream::writeString(const char* s) {
  if (s == nullptr) {
    writeByte(nullStringLength);
    return;
  }
  std::size_t len = std::strlen(s);
  // Tested before the length byte goes out, so a refused string leaves nothing in the stream.
  if (len > maxStringLength) throw StreamError("string too long for a stream");
  writeByte(static_cast<uint8_t>(len));
  writeRaw(s, len);
}

void opstream::writeWholeObject(const TStreamable& obj) {
  // References hold 16 bits, so numbers run from 0 to 65535 and a further object is refused before
  // anything is written.
  if (writtenObjects_.size() > 0xFFFF) throw StreamError("too many objects in one stream");
  writeByte(objectStart);
  writeString(obj.streamableName());
  // Numbered before its record is written, so objects inside get higher numbers and a pointer back
  // to this one becomes a reference instead of endless recursion.
  writtenObjects_.emplace(&obj, static_cast<uint16_t>(writtenObjects_.size()));
  obj.write(*this);
  writeByte(objectEnd);
}

void opstream::writePointer(const TStreamable* obj) {
  if (obj == nullptr) {
    writeByte(tagNull);
    return;
  }
  // Identity is the address, so written objects must stay alive until a seek clears the numbering;
  // a new object at a reused address would be taken for the old one.
  auto it = writtenObjects_.find(obj);
  if (it != writtenObjects_.end()) {
    writeByte(tagReference);
    writeWord(it->second);
    return;
  }
  writeByte(tagObject);
  writeWholeObject(*obj);
}

void opstream::writeObject(const TStreamable& obj) { writeWholeObject(obj); }

std::streampos opstream::tellp() {
  if (buf_ == nullptr) return failedPos();
  return buf_->pubseekoff(0, std::ios_base::cur, std::ios_base::out);
}

void opstream::seekp(std::streampos pos) {
  writtenObjects_.clear();
  if (buf_ == nullptr || buf_->pubseekpos(pos, std::ios_base::out) == failedPos())
    throw StreamError("seek outside the stream data");
}

void opstream::flush() {
  if (buf_ != nullptr && buf_->pubsync() != 0) throw StreamError("unable to write stream data");
}

// ---- iopstream and the file streams ---------------------------------------

iopstream::iopstream(std::streambuf* buf) : pstream(buf), ipstream(buf), opstream(buf) {}

// pstream is a virtual base, constructed by the most derived class; that is why the file streams
// initialise it themselves. Both halves share its single buffer pointer.
iopstream::iopstream() : pstream(nullptr) {}

namespace {

// The file opened for reading alone, or null with why in `problem`.
std::unique_ptr<RegularFileBuffer> openForReading(const char* name, std::string& problem) {
  auto file = std::make_unique<RegularFileBuffer>(name);
  // Copied before the reset below, which destroys the buffer holding the explanation.
  problem = file->problem();
  if (!file->isOpen()) file.reset();
  return file;
}

}  // namespace

ifpstream::ifpstream() : pstream(nullptr) {}

ifpstream::ifpstream(const char* name) : pstream(nullptr) { open(name); }

ifpstream::~ifpstream() = default;

void ifpstream::open(const char* name) {
  close();
  file_ = openForReading(name, problem_);
  // After a failed open the buffer stays null, so a later read throws instead of using an old
  // file.
  if (file_) setBuffer(file_.get());
}

bool ifpstream::isOpen() const { return file_ != nullptr; }

void ifpstream::close() {
  // Detached before the buffer is destroyed, so the base never keeps a dangling pointer.
  setBuffer(nullptr);
  file_.reset();
}

ofpstream::ofpstream() : pstream(nullptr) {}

ofpstream::ofpstream(const char* name) : pstream(nullptr) { open(name); }

// Closing writes out what is still buffered; call flush() first to have a failure there thrown as
// StreamError.
ofpstream::~ofpstream() { file_.close(); }

void ofpstream::open(const char* name) {
  close();
  auto mode = std::ios_base::out | std::ios_base::trunc | std::ios_base::binary;
  if (file_.open(name, mode) != nullptr) setBuffer(&file_);
}

void ofpstream::close() {
  setBuffer(nullptr);
  file_.close();
}

fpstream::fpstream() : pstream(nullptr) {}

fpstream::fpstream(const char* name, bool truncate) : pstream(nullptr) { open(name, truncate); }

fpstream::~fpstream() { close(); }

fpstream::fpstream(const char* name, std::ios_base::openmode mode) : pstream(nullptr) { open(name, mode); }

void fpstream::open(const char* name, bool truncate) {
  auto mode = std::ios_base::in | std::ios_base::out;
  if (truncate) mode |= std::ios_base::trunc;
  open(name, mode);
}

void fpstream::open(const char* name, std::ios_base::openmode mode) {
  // Closes both kinds of buffer and clears the old problem, so at most one of file_ and reader_ is
  // in use.
  close();
  // No writing flag means reading only, which goes through RegularFileBuffer instead of the
  // filebuf.
  if ((mode & (std::ios_base::out | std::ios_base::app | std::ios_base::trunc)) == 0) {
    reader_ = openForReading(name, problem_);
    if (reader_) setBuffer(reader_.get());
    return;
  }
  // Binary mode keeps the platform from translating line ends, which would alter the stored bytes.
  if (file_.open(name, mode | std::ios_base::binary) != nullptr) setBuffer(&file_);
}

bool fpstream::isOpen() const { return file_.is_open() || reader_ != nullptr; }

void fpstream::close() {
  setBuffer(nullptr);
  file_.close();
  reader_.reset();
  problem_.clear();
}

// ---- conveniences ---------------------------------------------------------

ipstream& operator>>(ipstream& is, uint8_t& v) {
  v = is.readByte();
  return is;
}
ipstream& operator>>(ipstream& is, int8_t& v) {
  v = static_cast<int8_t>(is.readByte());
  return is;
}
ipstream& operator>>(ipstream& is, uint16_t& v) {
  v = is.readWord();
  return is;
}
ipstream& operator>>(ipstream& is, int16_t& v) {
  v = static_cast<int16_t>(is.readWord());
  return is;
}
ipstream& operator>>(ipstream& is, uint32_t& v) {
  // The signed read carries the same 32 bits, so values above 0x7FFFFFFF survive the conversion.
  v = static_cast<uint32_t>(is.readLong());
  return is;
}
ipstream& operator>>(ipstream& is, int32_t& v) {
  v = is.readLong();
  return is;
}
opstream& operator<<(opstream& os, uint8_t v) {
  os.writeByte(v);
  return os;
}
opstream& operator<<(opstream& os, int8_t v) {
  os.writeByte(static_cast<uint8_t>(v));
  return os;
}
opstream& operator<<(opstream& os, uint16_t v) {
  os.writeWord(v);
  return os;
}
opstream& operator<<(opstream& os, int16_t v) {
  os.writeWord(static_cast<uint16_t>(v));
  return os;
}
opstream& operator<<(opstream& os, uint32_t v) {
  // 0xFFFFFFFF goes out as -1, four FF bytes, and the matching read turns it back.
  os.writeLong(static_cast<int32_t>(v));
  return os;
}
opstream& operator<<(opstream& os, int32_t v) {
  os.writeLong(v);
  return os;
}
