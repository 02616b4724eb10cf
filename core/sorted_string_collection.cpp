/*
 * Holds owned texts in byte order and keeps maxLength at the longest length met. insertString
 * raises it as texts arrive; it is not part of the stream record, so read works it out again.
 */
#include "core/sorted_string_collection.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/stream_checks.h"

namespace {

// Capped because a bare cast would wrap: a text of 65536 bytes would count as 0.
uint16_t lengthOf(const char* text) { return static_cast<uint16_t>(std::min<std::size_t>(std::strlen(text), 0xFFFF)); }
}  // namespace

TSortedStringCollection::TSortedStringCollection(ccIndex aLimit, ccIndex aDelta) : TSortedCollection(aLimit, aDelta) {}

// Done here because freeItem no longer dispatches to this class in the base destructor.
TSortedStringCollection::~TSortedStringCollection() { shutDown(); }

TStreamable* TSortedStringCollection::build() { return new TSortedStringCollection(); }

ccIndex TSortedStringCollection::insertString(char* text) {
  if (text == nullptr) return ccNotFound;
  // Measured before the insertion, since a text that is not taken is deleted below.
  maxLength = std::max(maxLength, lengthOf(text));
  const ccIndex index = TSortedCollection::insert(text);
  if (index < 0 || index >= count || items[index] != text) delete[] text;
  return index;
}

int TSortedStringCollection::compare(void* key1, void* key2) {
  const auto* a = static_cast<const unsigned char*>(key1 != nullptr ? key1 : "");
  const auto* b = static_cast<const unsigned char*>(key2 != nullptr ? key2 : "");
  // Also stops when b ends first, as its zero then differs from *a. "ab" against "abc" gives 0 -
  // 99, so the shorter text sorts first.
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int>(*a) - static_cast<int>(*b);
}

void* TSortedStringCollection::read(ipstream& is) {
  TSortedCollection::read(is);
  maxLength = 0;
  for (ccIndex i = 0; i < count; ++i) {
    if (items[i] != nullptr) maxLength = std::max(maxLength, lengthOf(static_cast<char*>(items[i])));
  }
  return this;
}

void TSortedStringCollection::freeItem(void* item) { delete[] static_cast<char*>(item); }

void* TSortedStringCollection::readItem(ipstream& is) {
  const uint16_t n = is.readWord();
  streamcheck::requireRemaining(is, n, "collection text");
  // n + 1 is computed as int, so a length of 65535 still leaves room for the terminator. The
  // unique_ptr frees the block if reading throws.
  auto text = std::make_unique<char[]>(n + 1);
  is.readBytes(text.get(), n);
  text[n] = '\0';
  return text.release();
}

void TSortedStringCollection::writeItem(void* item, opstream& os) const {
  const char* text = item != nullptr ? static_cast<const char*>(item) : "";
  const uint16_t n = lengthOf(text);
  os.writeWord(n);
  os.writeBytes(text, n);
}
