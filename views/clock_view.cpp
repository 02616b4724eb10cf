/*
 * Draws the text of a clock it owns on one line and redraws when a timer event makes that clock
 * tick. The clock may be null, as after build() until read() supplies one, so drawing and event
 * handling test for it.
 */
#include "views/clock_view.h"

#include <string>

#include "core/commands.h"
#include "tv/accessibility.h"

TClockView::TClockView(const TRect& bounds, TClock* aClock) : TView(bounds), clock(aClock) { eventMask |= evTimer; }

TClockView::~TClockView() { delete clock; }

TView* TClockView::timeOfDay(const TRect& bounds) { return new TClockView(bounds, new TClock); }

void TClockView::draw() {
  TDrawBuffer b;
  const uchar color = getColor(2);
  b.moveChar(0, ' ', color, size.x);
  if (clock) {
    std::string text = clock->text();
    // A screen reader that reads what changes would say every second; the
    // hours and minutes change once a minute.
    const uint16_t hoursAndMinutes = TClock::showHours | TClock::showMinutes;
    // With hours shown the text starts at column 0, so its first five characters are HH:MM.
    if (TAccessibility::screenReader && (clock->flags() & hoursAndMinutes) == hoursAndMinutes) text.resize(5);
    b.moveStr(0, text.c_str(), color, size.x);
  }
  writeLine(0, 0, size.x, 1, b);
}

void TClockView::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (clock && clock->handleTimer(event) == cmTimerTick) drawView();
}

TStreamable* TClockView::build() { return new TClockView(TRect(0, 0, 0, 0), nullptr); }

void TClockView::write(opstream& os) const {
  TView::write(os);
  os.writePointer(clock);
}

void* TClockView::read(ipstream& is) {
  TView::read(is);
  // A clock already held is freed before the stored one replaces it.
  delete clock;
  clock = nullptr;
  clock = is.readPointer<TClock>();
  return this;
}
