/*
 * Passes only timer ticks on to tick(), so other events cannot advance the object.
 */
#include "views/ticker.h"

#include "core/commands.h"
#include "tv/event.h"

uint16_t TTicker::handleTimer(const TEvent& event) {
  if (event.what != evTimer || event.message.command != cmTimerTick) return 0;
  return tick(event.message.infoLong) ? cmTimerTick : 0;
}
