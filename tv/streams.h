// Object streams: a binary, little-endian record format for whole object
// graphs. Objects written through a stream are numbered from 0 in the order
// they are written (an enclosing object before the objects inside it) so that
// a second reference to the same object is stored as a back reference.
// Every read is bounds-checked; malformed data throws StreamError.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ios>
#include <map>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "tv/regular_file_buffer.h"

class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ipstream;
class opstream;

// Base of everything that lives in an object stream.
class TStreamable {
 public:
  virtual ~TStreamable() = default;
  virtual const char* streamableName() const = 0;
  // Fills *this from the stream's record; returns this.
  virtual void* read(ipstream&) = 0;
  // Writes this object's record.
  virtual void write(opstream&) const = 0;
};

// Creates an empty object for reading.
using BuildFunction = TStreamable* (*)();

// What the registry knows of a class: its stream name, and how to make an
// empty one for reading.
struct TStreamableClass {
  const char* name;
  BuildFunction build;
};

// The registry from stream name to build function. It is filled by explicit
// calls: each library lists its classes in one function (the framework's is
// registerFrameworkClasses) that a program calls before it reads a stream.
// Static registering objects would be left out of a program linked from
// static libraries.
namespace pstreamRegistry {
// nullptr when no class of that name is registered.
const TStreamableClass* lookup(const std::string& name);
// A name added again takes the later build function. Adding what is
// already there changes nothing, so a second registration at start-up
// cannot disturb a reader.
void add(const TStreamableClass& cls);
}  // namespace pstreamRegistry

// Common base of the object streams; holds the buffer.
class pstream {
 public:
  explicit pstream(std::streambuf* buf = nullptr);
  virtual ~pstream() = default;
  pstream(const pstream&) = delete;
  pstream& operator=(const pstream&) = delete;

  std::streambuf* rdbuf() const { return buf_; }

 protected:
  void setBuffer(std::streambuf* buf) { buf_ = buf; }
  std::streambuf* buf_;
};

class ipstream : public virtual pstream {
 public:
  explicit ipstream(std::streambuf* buf);

  uint8_t readByte();
  uint16_t readWord();
  int32_t readLong();
  void readBytes(void* data, std::size_t n);
  // new[]'d, nullptr for the null string (length byte 0xFF).
  char* readString();
  // Into buf, truncated to bufSize-1 bytes and terminated.
  char* readString(char* buf, std::size_t bufSize);

  // Tag 0 null / 1 back reference / 2 whole object. The caller owns a new
  // object; back references return the object read earlier.
  TStreamable* readObjectPointer();
  // readObjectPointer + dynamic_cast; throws StreamError if not a T.
  template <class T>
  T* readPointer() {
    std::size_t before = readObjects_.size();
    TStreamable* p = readObjectPointer();
    if (p == nullptr) return nullptr;
    T* t = dynamic_cast<T*>(p);
    if (t == nullptr) {
      discardNewObject(p, before);
      throw StreamError("stream object of an unexpected class");
    }
    return t;
  }
  // An embedded whole object '[' name record ']' read into obj.
  void readObject(TStreamable& obj);

  std::streampos tellg();
  // A seek forgets the object numbering.
  void seekg(std::streampos pos);
  // Reads past `end` throw StreamError.
  void setReadLimit(std::streampos end);
  void clearReadLimit();
  // Total length of the underlying data.
  std::streamoff size();
  // Bytes between the read position and the end of the data (or the read
  // limit, when it is nearer); used to reject absurd counts before allocating.
  std::streamoff remaining();
  // Where the last read under a read limit began, or -1: after a stream
  // error, the offset of the bytes that did not make sense.
  std::streamoff lastReadPosition() const { return lastRead_; }

 protected:
  ipstream();  // for derived classes that attach their buffer later

 private:
  void readRaw(void* data, std::size_t n);
  void expectByte(uint8_t expected, const char* what);
  std::string readClassName();
  void readBody(TStreamable& obj);
  // Deletes p when this read created it (rather than referring back to it).
  void discardNewObject(TStreamable* p, std::size_t numberBefore);
  std::streamoff readLimit_ = -1;
  std::streamoff lastRead_ = -1;
  int depth_ = 0;
  std::vector<TStreamable*> readObjects_;
};

class opstream : public virtual pstream {
 public:
  explicit opstream(std::streambuf* buf);

  void writeByte(uint8_t b);
  void writeWord(uint16_t w);
  void writeLong(int32_t l);
  void writeBytes(const void* data, std::size_t n);
  // nullptr writes the null string; more than 254 bytes throws StreamError.
  void writeString(const char* s);
  // Tag 0 / 1 + index / 2 + whole object.
  void writePointer(const TStreamable* obj);
  // Embedded whole object without a tag.
  void writeObject(const TStreamable& obj);

  std::streampos tellp();
  // The objects written whole since the last seek: what a reference can number.
  std::size_t objectsWritten() const { return writtenObjects_.size(); }
  // A seek forgets the object numbering.
  void seekp(std::streampos pos);
  void flush();

 protected:
  opstream();

 private:
  void writeRaw(const void* data, std::size_t n);
  void writeWholeObject(const TStreamable& obj);
  std::map<const TStreamable*, uint16_t> writtenObjects_;
};

class iopstream : public ipstream, public opstream {
 public:
  explicit iopstream(std::streambuf* buf);

 protected:
  iopstream();
};

// The same over files opened in binary mode. Files opened only for reading
// must be regular files; opening never waits (see RegularFileBuffer).
class ifpstream : public ipstream {
 public:
  ifpstream();
  explicit ifpstream(const char* name);
  ~ifpstream() override;
  void open(const char* name);
  bool isOpen() const;
  // Why the last open failed ("it does not exist", ...), or empty.
  const std::string& openProblem() const { return problem_; }
  void close();

 private:
  std::unique_ptr<RegularFileBuffer> file_;
  std::string problem_;
};

class ofpstream : public opstream {
 public:
  ofpstream();
  explicit ofpstream(const char* name);
  ~ofpstream() override;
  void open(const char* name);
  bool isOpen() const { return file_.is_open(); }
  void close();

 private:
  std::filebuf file_;
};

// Read and write; `truncate` starts with an empty file, otherwise the file
// must exist.
class fpstream : public iopstream {
 public:
  fpstream();
  explicit fpstream(const char* name, bool truncate = false);
  // Any mode of std::filebuf; binary is always added. With in alone the
  // file is only read (writes throw StreamError).
  fpstream(const char* name, std::ios_base::openmode mode);
  ~fpstream() override;
  void open(const char* name, bool truncate = false);
  void open(const char* name, std::ios_base::openmode mode);
  bool isOpen() const;
  // Why the last open for reading only failed, or empty.
  const std::string& openProblem() const { return problem_; }
  void close();

 private:
  std::filebuf file_;
  std::unique_ptr<RegularFileBuffer> reader_;  // when opened with `in` alone
  std::string problem_;
};

ipstream& operator>>(ipstream& is, uint8_t& v);
ipstream& operator>>(ipstream& is, int8_t& v);
ipstream& operator>>(ipstream& is, uint16_t& v);
ipstream& operator>>(ipstream& is, int16_t& v);
ipstream& operator>>(ipstream& is, uint32_t& v);
ipstream& operator>>(ipstream& is, int32_t& v);
opstream& operator<<(opstream& os, uint8_t v);
opstream& operator<<(opstream& os, int8_t v);
opstream& operator<<(opstream& os, uint16_t v);
opstream& operator<<(opstream& os, int16_t v);
opstream& operator<<(opstream& os, uint32_t v);
opstream& operator<<(opstream& os, int32_t v);

// Objects: a reference is an embedded whole object, a pointer an object
// pointer.
inline opstream& operator<<(opstream& os, const TStreamable& obj) {
  os.writeObject(obj);
  return os;
}
inline opstream& operator<<(opstream& os, const TStreamable* obj) {
  os.writePointer(obj);
  return os;
}
inline ipstream& operator>>(ipstream& is, TStreamable& obj) {
  is.readObject(obj);
  return is;
}
template <class T>
requires std::derived_from<T, TStreamable> ipstream& operator>>(ipstream& is, T*& obj) {
  obj = is.readPointer<T>();
  return is;
}
