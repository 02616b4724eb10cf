// The answers a marking found not right, in question order and within a
// question in slot order. The collection owns its AnswerRef items.
#pragma once

#include "tv/collections.h"

struct AnswerRef;

class TPartCollection : public TSortedCollection {
 public:
  static constexpr const char* name = "TPartCollection";

  TPartCollection(ccIndex aLimit, ccIndex aDelta);
  ~TPartCollection() override;

  const char* streamableName() const override { return name; }
  int compare(void* key1, void* key2) override;

  AnswerRef* ref(ccIndex index) { return static_cast<AnswerRef*>(at(index)); }

 protected:
  void freeItem(void* item) override;
  // Items are never stored: reading gives null, writing writes nothing.
  void* readItem(ipstream& is) override;
  void writeItem(void* item, opstream& os) const override;
};
