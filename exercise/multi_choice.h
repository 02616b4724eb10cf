// The data of one Multi Choice item: the sentence with its blank, the
// choices in display order and which of them is correct.
#pragma once

#include <cstdint>

#include "core/random.h"
#include "core/stream_ptr_list.h"
#include "core/vkstrings.h"
#include "exercise/choice.h"

class MultiChoice : public TStreamable {
 public:
  static constexpr const char* name = "MultiChoice";
  static constexpr uint16_t recordVersion = 1;

  MultiChoice();

  const char* streamableName() const override { return name; }
  // Record: version word (1, ignored on reading), text, the choices as an
  // embedded list object, correct.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  VKStrings::String text;
  StreamPtrList<Choice> choices;
  uint16_t correct = 0;

 private:
  MultiChoice(int16_t listLimit, int16_t listDelta);
};

// Reorders the choices with numbers from `random` (0 to 32767), done at
// every opening; `correct` keeps naming the same Choice object. A correct
// index that names no choice is left as it is.
void shuffleChoices(MultiChoice& item, const RandomSource& random);
