// A stand-alone word list under a key word, kept for the stream registry.
#pragma once

#include <cstdint>

#include "tv/streams.h"

class TGap : public TStreamable {
 public:
  static constexpr const char* name = "TGap";
  // Words of this length or longer are refused.
  static constexpr int wordLimit = 20;

  TGap() = default;
  explicit TGap(const char* keyWord);
  TGap(const TGap&) = delete;
  TGap& operator=(const TGap&) = delete;
  ~TGap() override;

  const char* streamableName() const override { return name; }
  // Record: count, a 16-bit length L, then L bytes: the key and each word
  // preceded by one blank.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  // Appends a copy; false when refused (too long, holding a blank, which
  // separates words in the record, or the record would
  // pass 16-bit lengths).
  bool add(const char* word);
  // 1-based index of the first word equal to `word`, 0 when absent.
  int find(const char* word) const;
  // Word i, null when i is out of range.
  const char* at(int i) const;

  uint16_t count = 0;
  char* key = nullptr;
  char** words = nullptr;

 private:
  std::size_t textLength() const;
  void clear();
};
