#include "help/hint_status_line.h"

#include "core/commands.h"

THintStatusLine::THintStatusLine(const TRect& bounds, TStatusDef& aDefs) : TStatusLine(bounds, aDefs) {}

THintStatusLine::~THintStatusLine() = default;

TStreamable* THintStatusLine::build() { return new THintStatusLine(TRect(0, 0, 0, 0), *new TStatusDef(0, 0xFFFF)); }

namespace {
const TStreamableClass registerHintStatusLine(THintStatusLine::name, THintStatusLine::build);
}  // namespace

void THintStatusLine::shutDown() {
  hints.reset();
  TStatusLine::shutDown();
}

void THintStatusLine::handleEvent(TEvent& event) {
  TStatusLine::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmLoadHints) {
    if (event.message.infoPtr != nullptr) loadHints(static_cast<const char*>(event.message.infoPtr));
    clearEvent(event);
  }
}

bool THintStatusLine::loadHints(const char* fileName) {
  std::unique_ptr<THintCollection> loaded = loadHintFile(fileName);
  if (!loaded) return false;
  hints = std::move(loaded);
  drawView();
  return true;
}

const char* THintStatusLine::hint(ushort aHelpCtx) { return hints ? hints->hintText(aHelpCtx) : ""; }
