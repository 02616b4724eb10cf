/*
 * Turns a bad length or object tag into a StreamError whose message starts with `what`.
 */
#include "core/stream_checks.h"

#include <string>

namespace streamcheck {

void requireRemaining(ipstream& is, std::streamoff n, const char* what) {
  if (n > is.remaining()) throw StreamError(std::string(what) + " runs past the end of the data");
}

void requireNewObject(ipstream& is, const char* what) {
  constexpr int newObjectTag = 2;
  // sgetc looks at the byte without consuming it, so the object read that follows still finds its
  // tag.
  const int tag = is.rdbuf()->sgetc();
  if (tag == std::char_traits<char>::eof()) throw StreamError(std::string(what) + " is missing");
  if (tag != newObjectTag) throw StreamError(std::string(what) + " must be a new object");
}

}  // namespace streamcheck
