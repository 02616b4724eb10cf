#include "views/clock_view.h"

#include "core/commands.h"

TClockView::TClockView(const TRect& bounds, TClock* aClock) : TView(bounds), clock(aClock) { eventMask |= evTimer; }

TClockView::~TClockView() { delete clock; }

TView* TClockView::timeOfDay(const TRect& bounds) { return new TClockView(bounds, new TClock); }

void TClockView::draw() {
  TDrawBuffer b;
  const uchar color = getColor(2);
  b.moveChar(0, ' ', color, size.x);
  if (clock) b.moveStr(0, clock->text(), color, size.x);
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
  delete clock;
  clock = nullptr;
  clock = is.readPointer<TClock>();
  return this;
}
