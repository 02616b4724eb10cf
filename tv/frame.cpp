/*
 * Draws a window's border and turns presses on it into commands and drags. The owner window
 * supplies the flags, title and number; under another kind of owner the border is plain and
 * ignores the mouse. The icons' columns are written out in both draw and handleEvent and must
 * agree: close at 2 to 4, zoom at the fifth to third from the right, resize in the last two of the
 * bottom line.
 */
#include "tv/frame.h"

#include <algorithm>
#include <cstring>

#include "tv/group.h"
#include "tv/window.h"

namespace {
// Rows of corner/fill/corner: top, middle, bottom; single lines then double.
constexpr uchar kLines[2][3][3] = {
    {{0xDA, 0xC4, 0xBF}, {0xB3, ' ', 0xB3}, {0xC0, 0xC4, 0xD9}},
    {{0xC9, 0xCD, 0xBB}, {0xBA, ' ', 0xBA}, {0xC8, 0xCD, 0xBC}},
};
// The tildes switch colours and take no column, so the icon is 3 wide.
constexpr const char* kCloseIcon = "[~\xFE~]";
constexpr const char* kZoomIcon = "[~\x18~]";
constexpr const char* kUnZoomIcon = "[~\x12~]";
constexpr const char* kDragIcon = "~\xC4\xD9~";
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

TPalette& TFrame::getPalette() const {
  static TPalette palette("\x01\x01\x02\x02\x03", 5);
  return palette;
}

void TFrame::frameLine(TDrawBuffer& b, int y, int kind, uchar color) {
  const bool doubled = kind != 0;
  const int row = y == 0 ? 0 : (y == size.y - 1 ? 2 : 1);
  const auto& l = kLines[doubled][row];
  b.moveChar(0, static_cast<char>(l[0]), color, 1);
  b.moveChar(1, static_cast<char>(l[1]), color, std::max(0, size.x - 2));
  b.moveChar(size.x - 1, static_cast<char>(l[2]), color, 1);
}

void TFrame::draw() {
  auto* window = dynamic_cast<TWindow*>(owner);
  const uchar flags = window ? window->flags : 0;
  TAttrPair cFrame, cTitle;
  int kind;
  // Tested before sfActive, as a dragged window may be active too.
  if (state & sfDragging) {
    cFrame = getColor(0x0505);
    cTitle = getColor(0x0005);
    kind = 0;
  } else if (!(state & sfActive)) {
    cFrame = getColor(0x0101);
    cTitle = getColor(0x0002);
    kind = 0;
  } else {
    // The low byte picks the lines' colour and the high byte the icons': palette entries 3 and 5
    // here.
    cFrame = getColor(0x0503);
    cTitle = getColor(0x0004);
    kind = 1;
  }
  const int width = size.x;
  const bool numbered = window && window->number != wnNoNumber && window->number < 10;
  // The centred title with a blank on each side must stay clear of the
  // close icon on the left and of the number and zoom icon on the right.
  const int leftEnd = (flags & wfClose) ? 5 : 1;
  // The first column taken on the right: at width 40 a number stands in 33 beside a zoom icon, in
  // 37 without one.
  const int rightStart = numbered ? width - ((flags & wfZoom) ? 7 : 3) : ((flags & wfZoom) ? width - 5 : width - 1);
  auto fits = [&](int len) {
    const int at = (width - len) / 2;
    return at - 1 >= leftEnd && at + len + 2 <= rightStart;
  };
  // At width 20 with both icons and no number, the limits 5 and 15 leave 8; a title of 8 would
  // start at 6 and need 16, so room becomes 7.
  int room = std::max(0, rightStart - leftEnd - 2);
  while (room > 0 && !fits(room)) --room;

  TDrawBuffer b;
  frameLine(b, 0, kind, cFrame[0]);
  if (numbered) b.putChar(width - ((flags & wfZoom) ? 7 : 3), static_cast<char>('0' + window->number));
  if (window) {
    if (const char* title = window->getTitle(static_cast<short>(room))) {
      // A shorter title is centred on another column, so its length is tested again.
      int len = std::min(static_cast<int>(std::strlen(title)), room);
      while (len > 0 && !fits(len)) --len;
      if (len > 0) {
        const int at = (width - len) / 2;
        b.putChar(at - 1, ' ');
        b.moveBuf(at, title, cTitle[0], len, textPage());
        b.putChar(at + len, ' ');
      }
    }
  }
  if (state & sfActive) {
    if (flags & wfClose) b.moveCStr(2, kCloseIcon, cFrame);
    if (flags & wfZoom) {
      TPoint minSize, maxSize;
      // flags is 0 without a window, so the pointer needs no test here.
      window->sizeLimits(minSize, maxSize);
      b.moveCStr(width - 5, window->size == maxSize ? kUnZoomIcon : kZoomIcon, cFrame);
    }
  }
  writeLine(0, 0, size.x, 1, b);
  for (int y = 1; y < size.y - 1; ++y) {
    frameLine(b, y, kind, cFrame[0]);
    writeLine(0, y, size.x, 1, b);
  }
  if (size.y > 1) {
    frameLine(b, size.y - 1, kind, cFrame[0]);
    if ((state & sfActive) && (flags & wfGrow)) b.moveCStr(width - 2, kDragIcon, cFrame);
    writeLine(0, size.y - 1, size.x, 1, b);
  }
}

bool TFrame::trackIcon(TEvent& event, int x1, int x2) {
  TPoint mouse;
  do {
    mouse = makeLocal(event.mouse.where);
  } while (mouseEvent(event, evMouseMove));
  // The loop ends on the release, and only its position counts: sliding off the icon first cancels
  // the press.
  mouse = makeLocal(event.mouse.where);
  return mouse.y == 0 && mouse.x >= x1 && mouse.x <= x2;
}

void TFrame::dragWindow(TEvent& event, uchar mode) {
  auto* window = static_cast<TWindow*>(owner);
  // The owner's extent limits the drag, so a window outside any group cannot be dragged.
  if (!window->owner) return;
  TRect limits = window->owner->getExtent();
  TPoint min, max;
  window->sizeLimits(min, max);
  window->dragView(event, window->dragMode | mode, limits, min, max);
  clearEvent(event);
}

void TFrame::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  auto* window = dynamic_cast<TWindow*>(owner);
  if (event.what != evMouseDown || !window) return;
  const TPoint mouse = makeLocal(event.mouse.where);
  const bool active = (state & sfActive) != 0;
  // Queues the command instead of acting at once, so the window is not closed while its frame is
  // still handling the press.
  auto post = [&](ushort command) {
    event = commandEvent(command, window);
    putEvent(event);
    clearEvent(event);
  };
  // An inactive window shows no icons, so a press where they would be moves it instead.
  if (mouse.y == 0) {
    if ((window->flags & wfClose) && active && mouse.x >= 2 && mouse.x <= 4) {
      if (trackIcon(event, 2, 4)) post(cmClose);
      else clearEvent(event);
    } else if ((window->flags & wfZoom) && active &&
               ((mouse.x >= size.x - 5 && mouse.x <= size.x - 3) || event.mouse.doubleClick)) {
      // A double click on the top line, off the close icon, zooms without waiting for the release.
      if (event.mouse.doubleClick || trackIcon(event, size.x - 5, size.x - 3)) post(cmZoom);
      else clearEvent(event);
    } else if (window->flags & wfMove) {
      dragWindow(event, dmDragMove);
    }
  } else if (active && mouse.x >= size.x - 2 && mouse.y >= size.y - 1 && (window->flags & wfGrow)) {
    dragWindow(event, dmDragGrow);
  }
}

void TFrame::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfDragging)) drawView();
}
