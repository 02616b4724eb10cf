// An input line for a file or directory name. Names are UTF-8 as the system
// keeps them; the line edits their code page 437 form, one byte per
// character with the nearest letter where that page has none (Ł as L), and
// while it holds a name it was given it shows the name's own letters.
#pragma once

#include <string>

#include "tv/input_line.h"

class TNameInputLine : public TInputLine {
 public:
  const char* streamableName() const override { return "TNameInputLine"; }
  TNameInputLine(const TRect& bounds, int aMaxLen);

  // Puts a UTF-8 name (or path) into the line and selects it.
  void setName(const std::string& utf8);
  // The UTF-8 name the text stands for: the one given while the text is
  // still its form, else the typed text read as code page 437.
  std::string name() const;

 protected:
  void drawText(TDrawBuffer& b, uchar color, int width) override;

 private:
  std::string given_;      // the name as the system has it
  std::string givenForm_;  // and as the line holds it
};
