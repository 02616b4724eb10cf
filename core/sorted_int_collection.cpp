/*
 * Keeps owned decimal texts ordered by the 16-bit number each one spells. insert and insertNumber
 * both end in insertSorted, where the inherited insertion finds the place through compare, which
 * asks valueOf for both numbers.
 */
#include "core/sorted_int_collection.h"

#include <cstdint>
#include <string>

#include "core/vk_string.h"

TSortedIntCollection::TSortedIntCollection(ccIndex aLimit, ccIndex aDelta) : TSortedCollection(aLimit, aDelta) {}

// Must run here: once this destructor has finished, virtual calls no longer reach this class's
// freeItem.
TSortedIntCollection::~TSortedIntCollection() { shutDown(); }

TStreamable* TSortedIntCollection::build() { return new TSortedIntCollection(); }

int16_t TSortedIntCollection::valueOf(const char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  uint16_t value = 0;  // wraps like 16-bit arithmetic, without overflow
  // Keeps the value modulo 65536: "70000" gives 4464, and "40000" ends as -25536, which insert
  // treats as negative.
  for (; *text >= '0' && *text <= '9'; ++text) value = static_cast<uint16_t>(value * 10 + (*text - '0'));
  if (negative) value = static_cast<uint16_t>(0 - value);
  return static_cast<int16_t>(value);
}

int TSortedIntCollection::compare(void* key1, void* key2) {
  return valueOf(static_cast<const char*>(key1)) - valueOf(static_cast<const char*>(key2));
}

// The inherited insertion, deleting a text that is not taken.
ccIndex TSortedIntCollection::insertSorted(char* text) {
  const ccIndex index = TSortedCollection::insert(text);
  // The range test comes first so that items is not read outside its elements.
  if (index < 0 || index >= count || items[index] != text) delete[] text;
  return index;
}

ccIndex TSortedIntCollection::insert(void* item) {
  char* text = static_cast<char*>(item);
  const int16_t value = valueOf(text);
  if (value > 0) return insertSorted(text);
  // "-" has no digits, so its value is 0 and it sorts before every positive number.
  if (value < 0) insertSorted(VKStrings::newCopy("-"));
  if (shouldDelete) delete[] text;
  return 0;
}

ccIndex TSortedIntCollection::insertNumber(int n) {
  const std::string text = n < 1 ? "-1" : std::to_string(n);
  return insertSorted(VKStrings::newCopy(text.c_str()));
}

void TSortedIntCollection::freeItem(void* item) { delete[] static_cast<char*>(item); }

void* TSortedIntCollection::readItem(ipstream&) { return nullptr; }

void TSortedIntCollection::writeItem(void*, opstream&) const {}
