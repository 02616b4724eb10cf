// A small gadget in the menu-bar row that shows the free memory of the C
// library's allocator, hidden until the user toggles it.
#pragma once

#include <cstdint>

#include "tv/view.h"
#include "views/timer_client.h"

class THeapView : public TView, public TimerClient {
 public:
  // Refreshes at the first timer event after `interval` ticks have passed.
  THeapView(const TRect& bounds, int32_t interval);

  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  // Measures again and redraws when the figure changed.
  virtual void update();
  bool wantsTimer() const override { return (state & sfVisible) != 0; }

  // Measures the free memory, puts it into `text` and returns it: -1 when
  // the allocator keeps no heap statistics ("     No heap").
  static int32_t heapFree();

  int32_t nextUpdate = 0;
  int32_t interval;

  // What the gadget shows: the figure right-aligned in 12 columns.
  static char text[17];
  static int32_t newMem;
  static int32_t oldMem;
};
