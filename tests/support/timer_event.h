// The timer event the test applications make, as the real application does:
// when nothing else is waiting and a second's worth of ticks (18) has gone
// by on the fake clock, an evTimer carrying `command` and the tick count.
#pragma once

#include <cstdint>

#include "tv/event.h"
#include "tv/platform/clock.h"

inline void makeTimerEventWhenDue(TEvent& event, int32_t& lastTick, ushort command) {
  if (event.what != evNothing) return;
  const int32_t now = tvplatform::clock().ticks();
  if (now - lastTick >= 18) {
    lastTick = now;
    event.what = evTimer;
    event.message.command = command;
    event.message.infoLong = now;
  }
}
