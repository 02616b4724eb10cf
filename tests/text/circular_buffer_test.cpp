/*
 * Checks a ring of 16-bit values that gives back the newest first and, once full, overwrites the
 * oldest, so it behaves as a stack of limited depth. The indexes `oldest` and `newest` are both -1
 * when it is empty. Stream records that would break these rules must be refused, and an accepted
 * one must leave a ring that can be pushed and popped without harm.
 */
#include "text/circular_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "support/random_word_record.h"

namespace {

// Empties the ring while reading it, newest value first.
std::vector<uint16_t> popAll(TCircularBuffer& ring) {
  std::vector<uint16_t> out;
  while (!ring.isEmpty()) out.push_back(ring.pop());
  return out;
}

TEST(CircularBuffer, OverflowDropsTheOldestValues) {
  TCircularBuffer ring(8);
  for (uint16_t v = 1; v <= 10; ++v) ring.push(v);
  EXPECT_EQ(popAll(ring), (std::vector<uint16_t>{10, 9, 8, 7, 6, 5, 4, 3}));
  // An empty ring pops 0, which could also be a stored value, so callers have to ask isEmpty()
  // first.
  EXPECT_EQ(ring.pop(), 0);
  EXPECT_EQ(ring.oldest, -1);
  EXPECT_EQ(ring.newest, -1);
}

TEST(CircularBuffer, PopWrapsFromSlotZeroToTheLastSlot) {
  TCircularBuffer ring(8);
  for (uint16_t v = 1; v <= 9; ++v) ring.push(v);
  // The ninth value took slot 0, where 1 had been. Popping it moves `newest` from 0 back to slot
  // 7, which holds 8.
  EXPECT_EQ(ring.pop(), 9);
  EXPECT_EQ(ring.newest, 7);
  EXPECT_EQ(ring.pop(), 8);
  EXPECT_EQ(ring.pop(), 7);
  EXPECT_EQ(popAll(ring), (std::vector<uint16_t>{6, 5, 4, 3, 2}));
}

TEST(CircularBuffer, PushAfterEmptyingStartsAgain) {
  TCircularBuffer ring(2);
  ring.push(1);
  EXPECT_EQ(ring.pop(), 1);
  ring.push(5);
  ring.push(6);
  // The ring of two already holds 5 and 6, so 7 drops the 5.
  ring.push(7);
  EXPECT_EQ(popAll(ring), (std::vector<uint16_t>{7, 6}));
}

TEST(CircularBuffer, StreamRecordRoundTrips) {
  TCircularBuffer ring(3);
  for (uint16_t v = 1; v <= 4; ++v) ring.push(v);
  std::stringbuf buf;
  opstream os(&buf);
  ring.write(os);
  // Size 3, oldest 1, newest 0, then the slots in storage order: 4 has overwritten slot 0, and 2
  // and 3 follow. The values are not sorted by age, so the indexes are needed to read them.
  EXPECT_EQ(buf.str(), std::string("\x03\x00\x01\x00\x00\x00\x04\x00\x02\x00\x03\x00", 12));

  ipstream is(&buf);
  TCircularBuffer copy(1);
  copy.read(is);
  EXPECT_EQ(copy.ringSize, 3);
  EXPECT_EQ(popAll(copy), (std::vector<uint16_t>{4, 3, 2}));
}

TEST(CircularBuffer, CorruptRecordsAreRefused) {
  const std::vector<std::string> records = {
      std::string("\x00\x00\xff\xff\xff\xff", 6),                   // no slots
      std::string("\xff\x7f\xff\xff\xff\xff", 6),                   // absurd size
      std::string("\x02\x00\x05\x00\x00\x00\x00\x00\x00\x00", 10),  // oldest outside
      std::string("\x02\x00\xff\xff\x01\x00\x00\x00\x00\x00", 10),  // half empty
      std::string("\x10\x00\xff\xff\xff\xff\x01\x00", 8),           // slots missing
  };
  for (const std::string& record : records) {
    std::stringbuf in(record);
    ipstream is(&in);
    TCircularBuffer ring(2);
    ring.push(9);
    EXPECT_THROW(ring.read(is), StreamError);
    // The last record shows its fault only after a valid header, so nothing may be taken over
    // before the whole record is read.
    EXPECT_EQ(ring.pop(), 9) << "a refused record leaves the ring as it was";
  }
}

TEST(CircularBuffer, RandomRecordsAreReadWholeOrRefused) {
  std::mt19937 rng(5);
  for (int round = 0; round < 3000; ++round) {
    const std::string record = randomWordRecord(rng);
    std::stringbuf in(record);
    ipstream is(&in);
    TCircularBuffer ring(3);
    try {
      ring.read(is);
    } catch (const StreamError&) {
    }
    ASSERT_GT(ring.ringSize, 0);
    // Either both indexes are set or neither is.
    ASSERT_EQ(ring.oldest < 0, ring.newest < 0);
    ASSERT_LT(ring.oldest, ring.ringSize);
    ASSERT_LT(ring.newest, ring.ringSize);
    // Twenty pushes and a full emptying take the indexes round the ring, so a bad state let in by
    // read() would show up here.
    for (int n = 0; n < 20; ++n) ring.push(static_cast<uint16_t>(n));
    while (!ring.isEmpty()) ring.pop();
  }
}

}  // namespace
