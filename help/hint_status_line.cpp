/*
 * Draws the status line with either the framework's items and a hint, or a short-lived message
 * over the whole line. message_ is the switch: while it holds text, draw paints it in place of the
 * items, timer ticks are wanted and a click is swallowed. showMessage fills it and notes the time;
 * a click or a late enough tick empties it. loadHints swaps in a new collection when the file is
 * good, and hint answers from that collection or, without one, from notice_.
 */
#include "help/hint_status_line.h"

#include <cerrno>

#include "core/commands.h"
#include "tv/accessibility.h"
#include "tv/cursor_visit.h"
#include "tv/draw_buffer.h"
#include "tv/keys.h"
#include "tv/regular_file_buffer.h"
#include "tv/timing.h"

THintStatusLine::THintStatusLine(const TRect& bounds, TStatusDef& aDefs) : TStatusLine(bounds, aDefs) {
  eventMask |= evTimer;
}

THintStatusLine::~THintStatusLine() = default;

TStreamable* THintStatusLine::build() { return new THintStatusLine(TRect(0, 0, 0, 0), *new TStatusDef(0, 0xFFFF)); }

void THintStatusLine::shutDown() {
  // From here on hint falls back to notice_, so a call during the base's shutdown does not reach a
  // freed collection.
  hints.reset();
  TStatusLine::shutDown();
}

void THintStatusLine::handleEvent(TEvent& event) {
  // A click on a message only takes it away: the items it hides come back
  // but are not chosen, since nobody can aim at what is not shown.
  if (event.what == evMouseDown && !message_.empty()) {
    clearMessage();
    clearEvent(event);
    return;
  }
  TStatusLine::handleEvent(event);
  switch (event.what) {
    case evBroadcast:
      if (event.message.command == cmLoadHints) {
        if (event.message.infoPtr != nullptr) loadHints(static_cast<const char*>(event.message.infoPtr));
        clearEvent(event);
      } else if (event.message.command == cmStatusMessage) {
        if (event.message.infoPtr != nullptr) showMessage(static_cast<const char*>(event.message.infoPtr));
        clearEvent(event);
      }
      break;
    case evTimer:
      // With messageTicks at 27, a message shown at tick 1000 stays at 1026 and goes at 1027.
      if (!message_.empty() && event.message.command == cmTimerTick &&
          event.message.infoLong - messageShownAt_ >= messageTicks)
        clearMessage();
      break;
    default:
      break;
  }
}

void THintStatusLine::showMessage(const char* text) {
  message_ = text;
  messageShownAt_ = tvtime::ticks();
  drawView();
  // A screen reader reads it where the cursor goes; the next key or click
  // brings the cursor back.
  if (TAccessibility::screenReader) TCursorVisit::begin(this, TPoint{messageColumn, 0});
}

void THintStatusLine::clearMessage() {
  if (message_.empty()) return;
  message_.clear();
  TCursorVisit::end(this);
  drawView();
}

void THintStatusLine::draw() {
  if (message_.empty()) {
    TStatusLine::draw();
    return;
  }
  const uchar normal = getColor(1)[0];
  TDrawBuffer b;
  // Blanks the whole width first, so that nothing of the items shows beside a short message.
  b.moveChar(0, ' ', normal, size.x);
  b.moveStr(messageColumn, message_.c_str(), normal, size.x - messageColumn);
  writeLine(0, 0, size.x, 1, b);
}

namespace {

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Short enough for the status line, with the file's name.
std::string noHintsNotice(const std::string& fileName, const std::string& problem) {
  const std::string name = baseName(fileName);
  // The cause is told by comparing texts, so these must stay the very strings loadHintFile gives.
  if (problem == fileOpenProblem(ENOENT)) return "No hints: " + name + " not found";
  if (problem == damagedHintFile) return "No hints: " + name + " is damaged";
  return "No hints: " + name + " cannot be read";
}

}  // namespace

bool THintStatusLine::loadHints(const char* fileName) {
  std::string problem;
  std::unique_ptr<THintCollection> loaded = loadHintFile(fileName, &problem);
  if (!loaded) {
    // A failed reload sets no notice while older hints serve, since hint would not show it then.
    if (!hints) setNotice(noHintsNotice(fileName, problem));
    return false;
  }
  hints = std::move(loaded);
  notice_.clear();
  drawView();
  return true;
}

void THintStatusLine::setNotice(const std::string& text) {
  notice_ = text;
  drawView();
}

// The pointer is good until the next loadHints or setNotice, which can replace what it points
// into.
const char* THintStatusLine::hint(ushort aHelpCtx) { return hints ? hints->hintText(aHelpCtx) : notice_.c_str(); }
