/*
 * Paints a text picture over a patterned desktop. The desktop sends the picture to its background
 * as a broadcast; the background cuts it into lines and redraws, laying one line over each row of
 * pattern.
 */
#include "app/poster_desktop.h"

#include "app/poster_text.h"
#include "core/commands.h"

TPosterBackground::TPosterBackground(const TRect& bounds, char aPattern) : TBackground(bounds, aPattern) {
  eventMask |= evBroadcast;
}

TStreamable* TPosterBackground::build() {
  return new TPosterBackground(TRect(0, 0, 0, 0), TPosterDeskTop::posterPattern);
}

void TPosterBackground::setText(const char* text) {
  lines.clear();
  lineCount = 0;
  if (!text) return;
  std::string line;
  // The end of the text closes a line as a carriage return does: "ab\rcd" gives two lines, an
  // empty text one empty line.
  for (const char* p = text;; ++p) {
    if (*p == '\r' || *p == '\0') {
      lines.push_back(line);
      line.clear();
      if (*p == '\0') break;
    } else {
      line += *p == ' ' ? pattern : *p == '_' ? ' ' : *p;
    }
  }
  lineCount = static_cast<uint16_t>(lines.size());
}

// The picture once from the top; below it, on a screen taller than the
// picture, only the pattern (a picture repeated looks like a fault).
void TPosterBackground::draw() {
  const uchar color = getColor(1);
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, pattern, color, size.x);
    if (y < lineCount) b.moveStr(0, lines[y].c_str(), color, size.x);
    writeLine(0, y, size.x, 1, b);
  }
}

void TPosterBackground::handleEvent(TEvent& event) {
  TBackground::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmPosterText) {
    setText(static_cast<const char*>(event.message.infoPtr));
    drawView();
    clearEvent(event);
  }
}

TPosterDeskTop::TPosterDeskTop(const TRect& bounds) : TDeskTopInit(&TPosterDeskTop::initBackground), TDeskTop(bounds) {
  // The base constructor has already made the background through initBackground, so it can take
  // the picture here. The cast only fits the message's pointer type; setText reads the text as
  // const.
  if (background) message(background, evBroadcast, cmPosterText, const_cast<char*>(posterText));
}

TBackground* TPosterDeskTop::initBackground(TRect r) { return new TPosterBackground(r, posterPattern); }

TStreamable* TPosterDeskTop::build() { return new TPosterDeskTop(TRect(0, 0, 0, 0)); }
