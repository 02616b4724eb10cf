/*
 * Draws a button with its shadow and turns clicks, hot keys, the space bar and the default
 * broadcast into press, which sends the command. Buttons of one owner share the default role
 * through broadcasts: one that gains the focus takes the role, and the bfDefault button steps back
 * until it is released. The disabled state follows the command set, at construction and on each
 * cmCommandSetChanged.
 */
#include "tv/button.h"

#include <algorithm>
#include <cctype>

#include "tv/group.h"

namespace {

constexpr char shadowTop = '\xDC';     // ▄
constexpr char shadowSide = '\xDB';    // █
constexpr char shadowBottom = '\xDF';  // ▀
constexpr char markerLeft = '\xAF';    // »
constexpr char markerRight = '\xAE';   // «

}  // namespace

TButton::TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds),
      command(aCommand),
      flags(static_cast<uchar>(aFlags)),
      amDefault((aFlags & bfDefault) != 0),
      title_(aTitle ? aTitle : "") {
  // Pre- and post-processing let the button see keys while another control has the focus, which
  // its hot key depends on.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!commandEnabled(aCommand)) state |= sfDisabled;
}

void TButton::setTitle(const std::string& aTitle) {
  title_ = aTitle;
  drawView();
}

TPalette& TButton::getPalette() const {
  // normal, default, selected, disabled text; three shortcut colours; shadow
  static TPalette palette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F", 8);
  return palette;
}

void TButton::draw() { drawState(false); }

int TButton::titleColumn(int s, int i) const {
  // cstrlen leaves out the ~ marks. For "O~K~" on a button 10 wide, s is 9 and the length 2, so
  // the offset is 3: column 4 when raised, 5 when pressed.
  const int len = cstrlen(title_.c_str());
  const int l = (flags & bfLeftJust) ? 1 : (s - len - 1) / 2;
  return i + std::max(l, 1);
}

void TButton::drawTitle(TDrawBuffer& b, int s, int i, TAttrPair color) {
  b.moveCStr(titleColumn(s, i), title_.c_str(), color);
  if (showMarkers && i == 1 && (amDefault || (state & sfSelected))) {
    b.putChar(1, markerLeft);
    b.putChar(s - 1, markerRight);
  }
}

// Pressed, the face moves one column right onto its shadow and the shadow goes.
void TButton::drawState(bool down) {
  // The low byte picks the palette entry for the text, the high byte the one for the shortcut
  // letter. Disabled uses entry 4 for both, so the letter does not stand out.
  TAttrPair cButton = getColor(0x0501);
  if (state & sfDisabled) {
    cButton = getColor(0x0404);
  } else if (state & sfActive) {
    if (state & sfSelected) cButton = getColor(0x0703);
    else if (amDefault) cButton = getColor(0x0602);
  }
  const uchar cShadow = getColor(8)[0];
  // The last column, which holds the side shadow while the button is raised.
  const int s = size.x - 1;
  const int titleRow = size.y / 2 - 1;
  TDrawBuffer b;
  // Stops before the last row, which is kept for the lower shadow: a height of 2 leaves one face
  // row, and the title is on row 0.
  for (int y = 0; y <= size.y - 2; ++y) {
    b.moveChar(0, ' ', cButton[0], size.x);
    b.putAttribute(0, cShadow);
    int i;
    if (down) {
      b.putAttribute(1, cShadow);
      i = 2;
    } else {
      b.putAttribute(s, cShadow);
      if (!showMarkers) b.putChar(s, y == 0 ? shadowTop : shadowSide);
      i = 1;
    }
    if (y == titleRow) {
      drawTitle(b, s, i, cButton);
      // On the title's first letter, which moves with the face when pressed.
      setCursor(titleColumn(s, i), titleRow);
    }
    writeLine(0, y, size.x, 1, b);
  }
  b.moveChar(0, ' ', cShadow, 2);
  b.moveChar(2, down || showMarkers ? ' ' : shadowBottom, cShadow, s - 1);
  writeLine(0, size.y - 1, size.x, 1, b);
}

bool TButton::isHotKey(const TEvent& event) const {
  const char c = hotKey(title_.c_str());
  if (c == 0) return false;
  if (event.keyDown.keyCode == getAltCode(c)) return true;
  // A plain letter counts once the focused control has let it pass.
  return owner && owner->phase == TGroup::phPostProcess && event.keyDown.charScan.charCode != 0 &&
         std::toupper(event.keyDown.charScan.charCode) == static_cast<unsigned char>(c);
}

void TButton::trackMouse(TEvent& event) {
  // The clickable part leaves out the left margin, the shadow column and the shadow row.
  TRect clickRect = getExtent();
  ++clickRect.a.x;
  --clickRect.b.x;
  --clickRect.b.y;
  bool down = false;
  // The first position is judged before waiting for movement, so a click without a move counts.
  // The face is redrawn only when the pointer crosses its edge.
  do {
    const bool inside = clickRect.contains(makeLocal(event.mouse.where));
    if (inside != down) {
      down = inside;
      drawState(down);
    }
  } while (mouseEvent(event, evMouseMove));
  // Letting go outside the face leaves `down` false and cancels the press.
  if (down) {
    drawState(false);
    press();
  }
}

void TButton::handleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    if (state & sfDisabled) {
      clearEvent(event);
      return;
    }
    // When the focus cannot be taken, because the present control will not give it up, the click
    // is dropped and no command is sent.
    if ((flags & bfGrabFocus) && !focus()) {
      clearEvent(event);
      return;
    }
    // Mouse presses end here and do not reach TView::handleEvent, so a click moves the focus only
    // with bfGrabFocus.
    trackMouse(event);
    clearEvent(event);
    return;
  }
  TView::handleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (state & sfDisabled) return;
      if (isHotKey(event) || ((state & sfFocused) && event.keyDown.charScan.charCode == ' ')) {
        press();
        clearEvent(event);
      }
      break;
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault && !(state & sfDisabled)) {
            press();
            clearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Another button took the focus: the default one steps back meanwhile.
          if (flags & bfDefault) {
            amDefault = event.message.command == cmReleaseDefault;
            drawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !commandEnabled(command);
          if (disabled != ((state & sfDisabled) != 0)) {
            setState(sfDisabled, disabled);
            // Needed here because setState redraws for the selected and active states, not for the
            // disabled one.
            drawView();
          }
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::makeDefault(bool enable) {
  // The bfDefault button takes no part in the exchange itself; it gives way and returns on the
  // broadcasts of the others.
  if (flags & bfDefault) return;
  message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  drawView();
}

void TButton::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfSelected | sfActive)) drawView();
  if (aState & sfFocused) makeDefault(enable);
}

void TButton::press() {
  // Lets input lines record their text in the history before the command takes effect.
  message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    // A broadcast is delivered at once, whereas the command below is queued and handled after this
    // call has returned.
    message(owner, evBroadcast, command, this);
  } else {
    TEvent e = commandEvent(command, this);
    putEvent(e);
  }
}
