// One choice of a Multi Choice item: the text written into the blank and
// why it is right or wrong.
#pragma once

#include <cstdint>

#include "core/vkstrings.h"
#include "tv/streams.h"

class Choice : public TStreamable {
 public:
  static constexpr const char* name = "Choice";

  Choice() = default;
  Choice(const char* choiceText, const char* why);

  const char* streamableName() const override { return name; }
  // Record: text, explanation.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  VKStrings::String text;
  VKStrings::String explanation;
  // The choice's place among its item's choices in the book, which the
  // shuffle at every opening does not change; not part of the record.
  uint16_t bookOrder = 0;
};
