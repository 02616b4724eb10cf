// An input line for a whole number within a range. Other characters are not
// accepted; a number outside the range is set to the nearest bound and
// explained in a message box when the line loses the focus or its dialog is
// accepted.
#pragma once

#include <cstdint>

#include "tv/input_line.h"

class TIntInputLine : public TInputLine {
 public:
  static constexpr const char* acceptedCharacters = "1234567890- +";
  static constexpr int boxWidth = 30;
  static constexpr int boxHeight = 8;

  TIntInputLine(const TRect& bounds, int aMaxLen, int32_t aMinValue, int32_t aMaxValue);

  // The data record is one 32-bit signed value.
  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(void* rec) override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;
  bool valid(ushort command) override;

  // The text as a number; an empty text counts as 0.
  int32_t value() const;
  // Where the range message goes, in desktop coordinates.
  TRect messageBounds() const;

  int32_t maxValue;
  int32_t minValue;

 private:
  bool rangeCheck();
  void explainRange();
};
