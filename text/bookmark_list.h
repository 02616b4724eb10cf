// Named positions inside a text buffer. List questions mark where each
// answer slot begins; the positions follow the text while it is edited.
#pragma once

#include <cstdint>

#include "tv/streams.h"

class TBookmarkList : public TStreamable {
 public:
  struct Entry {
    int16_t id;
    uint16_t pos;
  };

  // aDelta 0 (or negative): the list never grows beyond aLimit entries.
  TBookmarkList(uint16_t aLimit, int16_t aDelta);
  ~TBookmarkList() override;
  TBookmarkList(const TBookmarkList&) = delete;
  TBookmarkList& operator=(const TBookmarkList&) = delete;

  // 1, or 0 when the list is full and cannot grow. Entries at an equal
  // position keep the order in which they were added.
  int add(int16_t id, uint16_t pos);
  // Position of the first entry (in position order) with that id; 0 if none.
  uint16_t positionOf(int16_t id) const;
  // n characters were inserted at pos: entries behind pos move up, entries
  // exactly at pos stay before the new text.
  void insertShift(uint16_t pos, uint16_t n);
  // The n characters [pos, pos + n) were removed. Entries behind the stretch
  // move down by n; entries inside it move to pos, the first character after
  // the removal, so they keep their order and still point into the text.
  void deleteShift(uint16_t pos, uint16_t n);

  // Applies a non-decreasing map to every position (used when a buffer
  // rewrites its whole text); a non-decreasing map keeps the order.
  template <class Map>
  void mapPositions(Map map) {
    for (uint16_t i = 0; i < count; ++i) entries[i].pos = map(entries[i].pos);
  }

  const char* streamableName() const override { return "TBookmarkList"; }
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  Entry* entries = nullptr;
  uint16_t count = 0;
  uint16_t limit = 0;
  int16_t delta = 0;

 private:
  bool grow();
  uint16_t firstAtOrAfter(uint16_t pos) const;
};
