// The data of one Gap Fill sentence: the text with a "_" per gap and the
// gaps in marker order.
#pragma once

#include "core/ptr_list.h"
#include "core/vkstrings.h"
#include "exercise/gap.h"

class GapFillData : public TStreamable {
 public:
  static constexpr const char* name = "GFllData";

  GapFillData() = default;

  const char* streamableName() const override { return name; }
  // Record: text, number of gaps, the gaps as object pointers.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  virtual int gapCount() const { return gaps.getCount(); }

  VKStrings::String text;
  PtrList<Gap> gaps{2, 2};
};
