// The patterned area behind the desktop's windows.
#pragma once

#include "tv/view.h"

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char aPattern);

  void draw() override;
  TPalette& getPalette() const override;
  // The view's record, then the pattern character.
  void write(opstream& os) const override;
  void* read(ipstream& is) override;

  char pattern;
};
