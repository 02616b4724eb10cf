// One gap of a Gap Fill sentence: the language area it practises and its
// accepted answers.
#pragma once

#include <cstdint>

#include "core/vkstrings.h"
#include "tv/streams.h"

class Gap : public TStreamable {
 public:
  static constexpr const char* name = "Gap";

  Gap() = default;
  Gap(const char* areaName, uint16_t longestAllowed);

  const char* streamableName() const override { return name; }
  // Record: maxLength, area, answers.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  VKStrings::String area;
  VKStrings::StringSet answers;  // in the book's order, compared as stored
  uint16_t maxLength = 0;        // for the authoring tool; unused in play
};
