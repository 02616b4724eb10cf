// Commands of the timer: the application's timer event carries cmTimerTick,
// and a stop watch whose countdown has run out answers with cmTimeUp.
#pragma once

#include <cstdint>

constexpr uint16_t cmTimerTick = 13000;
constexpr uint16_t cmTimeUp = 13520;
