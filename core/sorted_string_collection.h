// Texts in byte order with the length of the longest one: the contents of
// the Gap Fill pick list and the Multi Choice answer box.
#pragma once

#include <cstdint>

#include "tv/collections.h"

class TSortedStringCollection : public TSortedCollection {
 public:
  static constexpr const char* name = "TSrtdStrngCol";

  TSortedStringCollection(ccIndex aLimit, ccIndex aDelta);
  ~TSortedStringCollection() override;

  const char* streamableName() const override { return name; }
  static TStreamable* build();

  // Takes a new[]'d text, records its length and inserts it at its sorted
  // place; returns its index. A text not taken (an equal one is present
  // and duplicates are off) is deleted.
  virtual ccIndex insertString(char* text);

  // Byte order, case counts; a null item compares as the empty text.
  int compare(void* key1, void* key2) override;
  // Reading recomputes maxLength from the texts read.
  void* read(ipstream& is) override;

  uint16_t maxLength = 0;

 protected:
  TSortedStringCollection() = default;
  void freeItem(void* item) override;
  // Item form: 16-bit length, then the bytes without terminator.
  void* readItem(ipstream& is) override;
  void writeItem(void* item, opstream& os) const override;
};
