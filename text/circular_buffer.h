// A fixed-size ring of 16-bit values; the newest value is popped first and
// the oldest is dropped when the ring is full (a history of visited places).
#pragma once

#include <cstdint>

#include "tv/streams.h"

class TCircularBuffer : public TStreamable {
 public:
  // Rings read from a file larger than this are refused as corrupt.
  static constexpr int16_t maxRingSize = 4096;

  explicit TCircularBuffer(int16_t size);
  ~TCircularBuffer() override;
  TCircularBuffer(const TCircularBuffer&) = delete;
  TCircularBuffer& operator=(const TCircularBuffer&) = delete;

  void push(uint16_t value);
  // The newest value, removed; 0 when the ring is empty.
  uint16_t pop();
  bool isEmpty() const { return newest < 0; }

  const char* streamableName() const override { return "TCircularBuffer"; }
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  uint16_t* ring = nullptr;
  int16_t ringSize = 0;
  int16_t oldest = -1;
  int16_t newest = -1;
};
