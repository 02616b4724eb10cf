/*
 * Orders owned answer references by question and then by answer number, and deletes them when the
 * collection frees its items.
 */
#include "views/part_collection.h"

#include "book/answer_ref.h"

TPartCollection::TPartCollection(ccIndex aLimit, ccIndex aDelta) : TSortedCollection(aLimit, aDelta) {}

// Shut down here, because a virtual call made from a base destructor would no longer reach this
// class's freeItem.
TPartCollection::~TPartCollection() { shutDown(); }

int TPartCollection::compare(void* key1, void* key2) {
  const auto* a = static_cast<const AnswerRef*>(key1);
  const auto* b = static_cast<const AnswerRef*>(key2);
  if (a->question != b->question) return a->question < b->question ? -1 : 1;
  if (a->answer != b->answer) return a->answer < b->answer ? -1 : 1;
  return 0;
}

void TPartCollection::freeItem(void* item) { delete static_cast<AnswerRef*>(item); }

void* TPartCollection::readItem(ipstream&) { return nullptr; }

void TPartCollection::writeItem(void*, opstream&) const {}
