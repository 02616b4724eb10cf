/*
 * Stores the history in a fixed array with two indices, the oldest and the newest used slot, both
 * -1 while it is empty. Pushing moves the newest index forward around the ring and popping moves
 * it back.
 */
#include "text/circular_buffer.h"

#include <new>

TCircularBuffer::TCircularBuffer(int16_t size) {
  if (size > 0) ring = new (std::nothrow) uint16_t[size]();
  // A size of 0 or less, or too little memory, gives a ring without slots, where push() does
  // nothing.
  ringSize = ring != nullptr ? size : 0;
}

TCircularBuffer::~TCircularBuffer() { delete[] ring; }

void TCircularBuffer::push(uint16_t value) {
  if (ringSize <= 0) return;
  // From -1 the first value lands in slot 0. With 3 slots, the fourth push returns to slot 0 and
  // moves oldest to 1.
  newest = static_cast<int16_t>((newest + 1) % ringSize);
  if (oldest < 0) oldest = 0;
  else if (newest == oldest) oldest = static_cast<int16_t>((oldest + 1) % ringSize);
  ring[newest] = value;
}

uint16_t TCircularBuffer::pop() {
  if (newest < 0) return 0;
  uint16_t value = ring[newest];
  // The last value is leaving; both indices must return to -1 together, since read() accepts -1
  // only as a pair.
  if (newest == oldest) oldest = newest = -1;
  else newest = static_cast<int16_t>(newest == 0 ? ringSize - 1 : newest - 1);
  return value;
}

void* TCircularBuffer::read(ipstream& is) {
  int16_t size = static_cast<int16_t>(is.readWord());
  int16_t first = static_cast<int16_t>(is.readWord());
  int16_t last = static_cast<int16_t>(is.readWord());
  if (size <= 0 || size > maxRingSize) throw StreamError("history ring has an impossible size");
  bool empty = first == -1 && last == -1;
  bool inRange = first >= 0 && first < size && last >= 0 && last < size;
  if (!empty && !inRange) throw StreamError("history ring points outside its slots");
  if (std::streamoff(size) * 2 > is.remaining()) throw StreamError("history ring is longer than its record");
  // Filled completely before the old ring is released, so a failed read leaves the object
  // unchanged.
  uint16_t* slots = new uint16_t[size];
  for (int16_t i = 0; i < size; ++i) {
    try {
      slots[i] = is.readWord();
    } catch (...) {
      delete[] slots;
      throw;
    }
  }
  delete[] ring;
  ring = slots;
  ringSize = size;
  oldest = first;
  newest = last;
  return this;
}

void TCircularBuffer::write(opstream& os) const {
  os.writeWord(static_cast<uint16_t>(ringSize));
  os.writeWord(static_cast<uint16_t>(oldest));
  os.writeWord(static_cast<uint16_t>(newest));
  // Unused slots are written too, which keeps the stored indices valid as they stand.
  for (int16_t i = 0; i < ringSize; ++i) os.writeWord(ring[i]);
}

TStreamable* TCircularBuffer::build() { return new TCircularBuffer(0); }
