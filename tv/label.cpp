#include "tv/label.h"

#include <cctype>

#include "tv/group.h"

TLabel::TLabel(const TRect& bounds, const char* aText, TView* aLink) : TStaticText(bounds, aText), link(aLink) {
  // Alt keys are caught before the focused view sees them, plain letters after it has left them.
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette& TLabel::getPalette() const {
  // normal, lit, shortcut, shortcut when lit
  static TPalette palette("\x07\x08\x09\x09", 4);
  return palette;
}

void TLabel::draw() {
  // The low byte picks the text colour, the high byte the shortcut's.
  const TAttrPair color = light ? getColor(0x0402) : getColor(0x0301);
  TDrawBuffer b;
  b.moveChar(0, ' ', color[0], size.x);
  b.moveCStr(1, text.c_str(), color);
  if (showMarkers && light) b.putChar(0, '\x10');
  writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent& event) {
  if (link && (link->options & ofSelectable) && !(link->state & sfDisabled)) link->focus();
  // Consumed even when the control cannot take the focus.
  clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
  TStaticText::handleEvent(event);
  if (event.what == evMouseDown) {
    focusLink(event);
  } else if (event.what == evKeyDown) {
    const char c = hotKey(text.c_str());
    if (c == 0) return;
    const uchar ch = event.keyDown.charScan.charCode;
    if (event.keyDown.keyCode == getAltCode(c) || (owner && owner->phase == TGroup::phPostProcess && ch != 0 &&
                                                   std::toupper(ch) == static_cast<unsigned char>(c)))
      focusLink(event);
  } else if (event.what == evBroadcast && link && event.message.infoPtr == link &&
             (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
    light = event.message.command == cmReceivedFocus && (link->state & sfFocused);
    drawView();
  }
}

void TLabel::shutDown() {
  link = nullptr;
  TStaticText::shutDown();
}
