/*
 * Draws and drives a scroll bar, vertical when one column wide and otherwise horizontal. Mouse,
 * wheel and keys end in setValue(), which goes through setParams(): there the value is clamped,
 * the bar redrawn and a changed value broadcast to the owner. Places along the bar run from 0, the
 * first arrow, to s = getSize() - 1, the last, with the indicator between them. getPos() turns the
 * value into a place, and the end of a drag turns a place back into a value.
 */
#include "tv/scroll_bar.h"

#include <algorithm>
#include <cstring>

#include "tv/group.h"

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  eventMask |= evMouseWheel;
  if (size.x == 1) {
    growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    // drawPos() picks these by index: 0 and 1 are the end arrows, 2 the track, 3 the indicator, 4
    // the track when there is no range to scroll.
    std::memcpy(chars, "\x1E\x1F\xB1\xFE\xB2", 5);
  } else {
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    std::memcpy(chars, "\x11\x10\xB1\xFE\xB2", 5);
  }
}

TPalette& TScrollBar::getPalette() const {
  static TPalette palette("\x04\x05\x05", 3);
  return palette;
}

void TScrollBar::draw() { drawPos(getPos()); }

void TScrollBar::drawPos(int pos) {
  TDrawBuffer b;
  const int s = getSize() - 1;
  b.moveChar(0, chars[0], getColor(2), 1);
  if (maxVal == minVal) {
    b.moveChar(1, chars[4], getColor(1), s - 1);
  } else {
    b.moveChar(1, chars[2], getColor(1), s - 1);
    b.moveChar(pos, chars[3], getColor(3), 1);
  }
  b.moveChar(s, chars[1], getColor(2), 1);
  writeBuf(0, 0, size.x, size.y, b);
}

int TScrollBar::getPos() {
  const int r = maxVal - minVal;
  if (r == 0) return 1;
  // Rounds to the nearest place. With size 10, range 0 to 100 and value 50: (50 * 7 + 50) / 100 +
  // 1 = 5. The long long keeps the product from overflowing.
  return static_cast<int>((static_cast<long long>(value - minVal) * (getSize() - 3) + (r >> 1)) / r) + 1;
}

// The minimum of 3 keeps the getSize() - 3 in getPos() from going negative.
int TScrollBar::getSize() { return std::max(3, size.x == 1 ? size.y : size.x); }

void TScrollBar::scrollDraw() { message(owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::scrollStep(int part) {
  // Bit 1 of a part selects the page step and bit 0 the direction towards maxVal. The 4 that
  // getPartCode() adds for a vertical bar touches neither.
  const int step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

int TScrollBar::getPartCode(TPoint mouse, int pos, int s) {
  TRect extent = getExtent();
  // One cell of slack around the bar, so a pointer that strays slightly still counts.
  extent.grow(1, 1);
  if (!extent.contains(mouse)) return -1;
  const int mark = size.x == 1 ? mouse.y : mouse.x;
  if (mark == pos) return sbIndicator;
  int part;
  if (mark < 1) part = sbLeftArrow;
  else if (mark < pos) part = sbPageLeft;
  else if (mark < s) part = sbPageRight;
  else part = sbRightArrow;
  if (size.x == 1) part += 4;
  return part;
}

void TScrollBar::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evMouseDown) {
    message(owner, evBroadcast, cmScrollBarClicked, this);
    const int s = getSize() - 1;
    int p = getPos();
    const int clickPart = getPartCode(makeLocal(event.mouse.where), p, s);
    if (clickPart != sbIndicator) {
      do {
        // Steps only while the pointer is on the part first pressed. getPos() is asked anew each
        // time, so paging stops once the indicator reaches the pointer.
        if (getPartCode(makeLocal(event.mouse.where), getPos(), s) == clickPart && clickPart >= 0)
          setValue(value + scrollStep(clickPart));
      } while (mouseEvent(event, evMouseAuto));
    } else {
      bool dragging = false;
      TRect extent = getExtent();
      extent.grow(1, 1);
      auto follow = [&] {
        const TPoint mouse = makeLocal(event.mouse.where);
        dragging = extent.contains(mouse);
        // value does not change during the drag, so a pointer outside the slack puts the indicator
        // back at its starting place, and a release there changes nothing.
        int i = getPos();
        if (dragging) i = std::clamp(size.x == 1 ? mouse.y : mouse.x, 1, std::max(1, s - 1));
        if (i != p) {
          drawPos(i);
          p = i;
        }
      };
      do {
        follow();
      } while (mouseEvent(event, evMouseMove));
      follow();  // the release position counts too
      if (dragging && s > 2) {
        const int span = s - 2;
        // The inverse of getPos(), rounded too. With s = 9, range 0 to 100 and p = 5: (4 * 100 +
        // 3) / 7 = 57, which getPos() maps to 5 again.
        setValue(static_cast<int>((static_cast<long long>(p - 1) * (maxVal - minVal) + (span >> 1)) / span) + minVal);
      }
    }
    clearEvent(event);
  } else if (event.what == evMouseWheel) {
    const int step = event.mouse.wheel == mwUp ? -arStep * 3 : arStep * 3;
    setValue(value + step);
    clearEvent(event);
  } else if (event.what == evKeyDown && (state & sfVisible)) {
    // sbIndicator stands for "no step" here: the keys that jump to an end set target instead.
    int part = sbIndicator;
    int target = value;
    const ushort key = ctrlToArrow(event.keyDown.keyCode);
    if (size.y == 1) {
      switch (key) {
        case kbLeft:
          part = sbLeftArrow;
          break;
        case kbRight:
          part = sbRightArrow;
          break;
        case kbCtrlLeft:
          part = sbPageLeft;
          break;
        case kbCtrlRight:
          part = sbPageRight;
          break;
        case kbHome:
          target = minVal;
          break;
        case kbEnd:
          target = maxVal;
          break;
        default:
          // The event is left uncleared, so other views can still use the key.
          return;
      }
    } else {
      switch (key) {
        case kbUp:
          part = sbUpArrow;
          break;
        case kbDown:
          part = sbDownArrow;
          break;
        case kbPgUp:
          part = sbPageUp;
          break;
        case kbPgDn:
          part = sbPageDown;
          break;
        case kbCtrlPgUp:
          target = minVal;
          break;
        case kbCtrlPgDn:
          target = maxVal;
          break;
        default:
          return;
      }
    }
    message(owner, evBroadcast, cmScrollBarClicked, this);
    if (part != sbIndicator) target = value + scrollStep(part);
    setValue(target);
    clearEvent(event);
  }
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  // clamp needs ordered bounds, so a maximum below the minimum is raised to it: 5 and 3 become 5
  // and 5.
  aMax = std::max(aMax, aMin);
  aValue = std::clamp(aValue, aMin, aMax);
  const int oldValue = value;
  if (oldValue != aValue || minVal != aMin || maxVal != aMax) {
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    drawView();
    // Sent after the fields are set, so receivers read the new value. A change of range alone
    // redraws without a broadcast.
    if (oldValue != aValue) scrollDraw();
  }
  pgStep = aPgStep;
  arStep = aArStep;
}

// A narrower range can move the value: 80 with a new maximum of 50 becomes 50 and is broadcast.
void TScrollBar::setRange(int aMin, int aMax) { setParams(value, aMin, aMax, pgStep, arStep); }

void TScrollBar::setStep(int aPgStep, int aArStep) { setParams(value, minVal, maxVal, aPgStep, aArStep); }

void TScrollBar::setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }
