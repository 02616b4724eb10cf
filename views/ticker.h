// Something that changes with the passing of time and is driven by the
// application's timer event, never by an interrupt.
#pragma once

#include <cstdint>

#include "tv/streams.h"

struct TEvent;

class TTicker : public TStreamable {
 public:
  ~TTicker() override = default;
  // Takes the tick count of a timer event; true when the object changed.
  virtual bool tick(int32_t tickCount) = 0;
  // cmTimerTick when `event` is a timer event that changed the object, else 0.
  virtual uint16_t handleTimer(const TEvent& event);
};
