// The timer: the application's timer event (class evTimer, command
// cmTimerTick, the tick count in infoLong) reaches every view whose event
// mask includes evTimer; a stop watch whose countdown has run out answers
// with cmTimeUp.
#pragma once

#include <cstdint>

constexpr uint16_t evTimer = 0x0400;

constexpr uint16_t cmTimerTick = 13000;
constexpr uint16_t cmTimeUp = 13520;
