/*
 * Keeps a typed number inside its bounds in two stages. A value out of range is replaced at once,
 * but the explanation is posted as a command to the line itself and shown when that event comes
 * round, so no message box opens in the middle of a focus change. Losing the focus and accepting
 * the dialog share this check.
 */
#include "views/int_input_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "tv/msg_box.h"
#include "tv/program.h"

TIntInputLine::TIntInputLine(const TRect& bounds, int aMaxLen, int32_t aMinValue, int32_t aMaxValue)
    : TInputLine(bounds, aMaxLen), maxValue(aMaxValue), minValue(aMinValue) {
  eventMask |= evBroadcast;
}

ushort TIntInputLine::dataSize() { return sizeof(int32_t); }

int32_t TIntInputLine::value() const {
  errno = 0;
  const long v = std::strtol(data, nullptr, 10);
  // Beyond 32 bits the number is taken as the nearest 32-bit value, which
  // lies outside every range the program asks for.
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

void TIntInputLine::getData(void* rec) {
  const int32_t v = value();
  std::memcpy(rec, &v, sizeof v);
}

void TIntInputLine::setData(void* rec) {
  int32_t v;
  std::memcpy(&v, rec, sizeof v);
  // A value outside the range leaves the text as it was.
  if (v < minValue || v > maxValue) return;
  char text[16];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(v));
  setText(text);
}

bool TIntInputLine::rangeCheck() {
  const int32_t v = value();
  if (v < minValue) setData(&minValue);
  else if (v > maxValue) setData(&maxValue);
  else return true;
  drawView();
  TEvent explain = commandEvent(cmReleasedFocus, this);
  putEvent(explain);
  // Lets the line see the posted command even if another view has the focus by then; explainRange
  // takes the flag off again.
  options |= ofPreProcess;
  return false;
}

TRect TIntInputLine::messageBounds() const {
  TView* self = const_cast<TIntInputLine*>(this);
  TPoint at = self->makeGlobal(TPoint{0, 1});
  TPoint desk{80, 23};
  if (TProgram::deskTop) {
    at = TProgram::deskTop->makeLocal(at);
    desk = TProgram::deskTop->size;
  }
  // A line in row 17 of a 23-row desktop has at.y = 18, and 18 + 8 is too far down, so the box
  // starts at 9 and ends in row 16, just above the line. Without room there either, it sits at the
  // bottom.
  if (at.y + boxHeight > desk.y) at.y = at.y - 9 > 0 ? at.y - 9 : desk.y - boxHeight;
  if (at.x + boxWidth > desk.x) at.x = desk.x - boxWidth;
  return TRect(at.x, at.y, at.x + boxWidth, at.y + boxHeight);
}

void TIntInputLine::explainRange() {
  messageBoxRect(messageBounds(), mfError | mfOKButton, "Value must be between %ld and %ld",
                 static_cast<long>(minValue), static_cast<long>(maxValue));
  select();
  options &= ~ofPreProcess;
}

void TIntInputLine::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const auto ch = static_cast<uchar>(event.keyDown.charScan.charCode);
    // Codes below a blank pass, so editing keys still reach TInputLine.
    if (ch >= ' ' && ch != 0x7F && !std::strchr(acceptedCharacters, ch)) {
      clearEvent(event);
      return;
    }
  } else if (event.what == evCommand && event.message.command == cmReleasedFocus && event.message.infoPtr == this) {
    clearEvent(event);
    explainRange();
    return;
  }
  TInputLine::handleEvent(event);
}

void TIntInputLine::setState(ushort aState, bool enable) {
  TInputLine::setState(aState, enable);
  // The result is dropped because the focus is already released; explainRange brings it back with
  // select().
  if ((aState & sfFocused) && !enable) rangeCheck();
}

bool TIntInputLine::valid(ushort command) {
  // Other commands, such as cancelling, are not held up by a number out of range. With 250 in a
  // line for 1 to 100, the first OK fails and the next one finds 100.
  if ((command == cmOK || command == cmYes) && !rangeCheck()) return false;
  return TView::valid(command);
}
