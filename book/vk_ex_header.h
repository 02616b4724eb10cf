// The header that starts every block of a book: whether the block is an
// exercise or a section, its title, and for an exercise the registry key of
// its kind.
#pragma once

#include <cstdint>

#include "tv/streams.h"

class VKExHeader : public TStreamable {
 public:
  static constexpr const char* name = "VKExHdr";
  static constexpr uint16_t exerciseKind = 0;  // any other kind is a section

  explicit VKExHeader(uint16_t kind = exerciseKind);
  ~VKExHeader() override;
  VKExHeader(const VKExHeader&) = delete;
  VKExHeader& operator=(const VKExHeader&) = delete;

  const char* streamableName() const override { return name; }
  // A section's record ends after its title: only exercises name a class.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  bool isExercise() const { return kind == exerciseKind; }
  // Takes copies; null stands for no text.
  void setTitle(const char* text);
  void setExerciseClass(const char* text);

  uint16_t kind;
  uint16_t info1 = 0;
  uint16_t info2 = 0;
  uint16_t info3 = 0;
  char* title = nullptr;          // owned, new[]'d, may be null
  char* exerciseClass = nullptr;  // owned, new[]'d, may be null
};
