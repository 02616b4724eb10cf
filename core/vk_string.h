// One owned heap text with its length: the text fields of book records.
#pragma once

#include <cstdint>

class ipstream;
class opstream;

namespace VKStrings {

// A copy of s made with new[]; a null s counts as the empty text.
char* newCopy(const char* s);

class String {
 public:
  String() = default;
  explicit String(const char* s);
  String(const String& other);
  String& operator=(const String& other);
  ~String();

  // Never null: an absent text reads as the empty text.
  const char* cstr() const;
  uint16_t length() const { return len; }
  bool isNull() const { return str == nullptr; }

  // A null s gives a held empty text. Texts longer than a 16-bit length
  // can describe are cut, so the stream form always matches the text.
  void assign(const char* s);

  // Stream form: 16-bit length, then the bytes without terminator.
  void read(ipstream& is);
  void write(opstream& os) const;

  char* str = nullptr;
  uint16_t len = 0;

 private:
  void release();
};

}  // namespace VKStrings
