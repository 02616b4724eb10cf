/*
 * Keeps bookmarks in one array sorted by position, which add() sets up and the shifts preserve
 * while the text is edited. The shifts rely on that order to find the entries they touch, and
 * read() refuses a record that breaks it. Memory is requested without exceptions, so a shortage
 * shows as a list that takes no more entries.
 */
#include "text/bookmark_list.h"

#include <algorithm>
#include <new>

namespace {
constexpr uint16_t maxEntries = 0xFFFF;
}

TBookmarkList::TBookmarkList(uint16_t aLimit, int16_t aDelta) : limit(aLimit), delta(aDelta) {
  if (limit > 0) entries = new (std::nothrow) Entry[limit];
  if (limit > 0 && entries == nullptr) {
    // With limit and delta both 0, every add() returns 0 instead of writing through a null array.
    limit = 0;
    delta = 0;
  }
}

TBookmarkList::~TBookmarkList() { delete[] entries; }

bool TBookmarkList::grow() {
  if (delta <= 0 || limit == maxEntries) return false;
  // Summed in 32 bits and then capped: 65530 + 10 gives 65535 rather than wrapping to 4.
  uint32_t newLimit = std::min<uint32_t>(uint32_t(limit) + uint32_t(delta), maxEntries);
  Entry* grown = new (std::nothrow) Entry[newLimit];
  if (grown == nullptr) return false;
  std::copy(entries, entries + count, grown);
  delete[] entries;
  entries = grown;
  limit = static_cast<uint16_t>(newLimit);
  return true;
}

int TBookmarkList::add(int16_t id, uint16_t pos) {
  if (count >= limit && !grow()) return 0;
  uint16_t i = count;
  // Moves later entries up one slot from the back. The strict comparison puts a new entry behind
  // those at the same position: adding 8 to 3, 8, 9 moves only the 9.
  while (i > 0 && entries[i - 1].pos > pos) {
    entries[i] = entries[i - 1];
    --i;
  }
  entries[i] = Entry{id, pos};
  ++count;
  return 1;
}

uint16_t TBookmarkList::positionOf(int16_t id) const {
  for (uint16_t i = 0; i < count; ++i)
    if (entries[i].id == id) return entries[i].pos;
  // An entry at position 0 gives the same result as a missing id.
  return 0;
}

uint16_t TBookmarkList::firstAtOrAfter(uint16_t pos) const {
  uint16_t i = 0;
  while (i < count && entries[i].pos < pos) ++i;
  return i;
}

void TBookmarkList::insertShift(uint16_t pos, uint16_t n) {
  for (uint16_t i = 0; i < count; ++i)
    if (entries[i].pos > pos) entries[i].pos = static_cast<uint16_t>(entries[i].pos + n);
}

void TBookmarkList::deleteShift(uint16_t pos, uint16_t n) {
  // In 32 bits, so that a stretch reaching the end of the 16-bit range does not wrap. With pos 10
  // and n 5, entries at 12, 15 and 20 become 10, 10 and 15.
  uint32_t stretchEnd = uint32_t(pos) + n;
  for (uint16_t i = firstAtOrAfter(pos); i < count; ++i) {
    if (entries[i].pos >= stretchEnd) entries[i].pos = static_cast<uint16_t>(entries[i].pos - n);
    else entries[i].pos = pos;
  }
}

void* TBookmarkList::read(ipstream& is) {
  uint16_t newLimit = is.readWord();
  uint16_t newCount = is.readWord();
  int16_t newDelta = static_cast<int16_t>(is.readWord());
  if (newCount > newLimit) throw StreamError("bookmark list holds more entries than its limit");
  // Each entry takes two words, 4 bytes. Both checks come before the old entries are released, so
  // a record refused here leaves the list as it was.
  if (std::streamoff(newCount) * 4 > is.remaining()) throw StreamError("bookmark list is longer than its record");
  delete[] entries;
  entries = nullptr;
  count = limit = 0;
  delta = newDelta;
  if (newLimit > 0) entries = new (std::nothrow) Entry[newLimit];
  if (entries == nullptr) return this;  // too little memory: an empty list
  limit = newLimit;
  for (uint16_t i = 0; i < newCount; ++i) {
    int16_t id = static_cast<int16_t>(is.readWord());
    uint16_t pos = is.readWord();
    if (i > 0 && pos < entries[i - 1].pos) throw StreamError("bookmark positions are out of order");
    entries[i] = Entry{id, pos};
    // Raised entry by entry, so an exception further on leaves a valid, shorter list.
    count = static_cast<uint16_t>(i + 1);
  }
  return this;
}

void TBookmarkList::write(opstream& os) const {
  os.writeWord(limit);
  os.writeWord(count);
  os.writeWord(static_cast<uint16_t>(delta));
  for (uint16_t i = 0; i < count; ++i) {
    os.writeWord(static_cast<uint16_t>(entries[i].id));
    os.writeWord(entries[i].pos);
  }
}

TStreamable* TBookmarkList::build() { return new TBookmarkList(0, 0); }
