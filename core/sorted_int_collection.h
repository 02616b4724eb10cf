// Texts holding decimal numbers, in numeric order. Registered for streams;
// its items are not stored in them.
#pragma once

#include "tv/collections.h"

class TSortedIntCollection : public TSortedCollection {
 public:
  static constexpr const char* name = "TSrtdIntCol";

  TSortedIntCollection(ccIndex aLimit, ccIndex aDelta);
  ~TSortedIntCollection() override;

  const char* streamableName() const override { return name; }
  static TStreamable* build();

  // Takes a new[]'d decimal text. A positive value is inserted at its
  // place; a negative one is replaced by "-"; zero is not inserted. The
  // text is deleted when it is not kept; the result is 0 then.
  ccIndex insert(void* item) override;
  // Inserts the decimal text of n, or "-1" for n < 1.
  virtual ccIndex insertNumber(int n);

  // Numeric order of the values read as 16-bit decimal integers.
  int compare(void* key1, void* key2) override;

  // The value of a decimal text as a 16-bit integer: optional blanks and
  // sign, then digits; anything else ends the number.
  static int16_t valueOf(const char* text);

 protected:
  TSortedIntCollection() = default;
  void freeItem(void* item) override;
  void* readItem(ipstream& is) override;
  void writeItem(void* item, opstream& os) const override;

 private:
  ccIndex insertSorted(char* text);
};
