/*
 * Keeps one heap copy of a text together with its length, replacing the old copy only once the new
 * one exists. A null pointer stays distinct from a held empty text, though both read as "".
 */
#include "core/vk_string.h"

#include <cstring>

namespace VKStrings {

namespace {
constexpr std::size_t maxStringLength = 0xFFFF;

char* copyOf(const char* s, std::size_t n) {
  char* copy = new char[n + 1];
  std::memcpy(copy, s, n);
  copy[n] = '\0';
  return copy;
}
}  // namespace

char* newCopy(const char* s) {
  if (s == nullptr) s = "";
  return copyOf(s, std::strlen(s));
}

String::String(const char* s) {
  if (s != nullptr) assign(s);
}

String::String(const String& other) {
  if (other.str != nullptr) {
    str = copyOf(other.str, other.len);
    len = other.len;
  }
}

String& String::operator=(const String& other) {
  if (this != &other) {
    // The copy comes before the release, so a failed allocation leaves this text as it was.
    char* copy = other.str != nullptr ? copyOf(other.str, other.len) : nullptr;
    release();
    str = copy;
    len = other.len;
  }
  return *this;
}

String::~String() { release(); }

const char* String::cstr() const { return str != nullptr ? str : ""; }

void String::assign(const char* s) {
  if (s == nullptr) s = "";
  std::size_t n = std::strlen(s);
  if (n > maxStringLength) n = maxStringLength;
  // Copied before the release because s may point into the text held now, as when a string is
  // assigned its own cstr().
  char* copy = copyOf(s, n);
  release();
  str = copy;
  len = static_cast<uint16_t>(n);
}

void String::release() {
  delete[] str;
  str = nullptr;
  len = 0;
}

}  // namespace VKStrings
