// A one-line view of a clock, refreshed by the application's timer event.
#pragma once

#include "tv/view.h"
#include "views/clock.h"

class TClockView : public TView {
 public:
  // Takes ownership of `clock` (any kind of clock).
  TClockView(const TRect& bounds, TClock* clock);
  ~TClockView() override;

  void draw() override;
  void handleEvent(TEvent& event) override;

  // Stream record: the view's, then the clock as an object pointer.
  const char* streamableName() const override { return "TClockView"; }
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  TClock* clockShown() const { return clock; }

  // A view of a time-of-day clock made for it alone, as the contents of a
  // book show one.
  static TView* timeOfDay(const TRect& bounds);

 private:
  TClock* clock;
};
