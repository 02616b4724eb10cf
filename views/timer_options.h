// The options of the Multi Choice and Transform kinds: a countdown switch
// and its length, edited in one dialog layout under the kind's title.
#pragma once

#include <cstdint>

#include "tv/types.h"

class TMDialog;

// The dialog's data record: the check boxes' bits, then the input line's
// 32-bit number, with nothing between them.
#pragma pack(push, 1)
struct TimerOptions {
  uint16_t timerFlags = 1;  // bit 0: count down
  int32_t minutes = 20;
};
#pragma pack(pop)
static_assert(sizeof(TimerOptions) == 6, "the record is read and written as the dialog's data");

constexpr int32_t longestCountdown = 60;

TMDialog* makeTimerOptionsDialog(const char* title);
// Runs the dialog on `options`; returns the command that ended it. The
// record changes only when the dialog is not cancelled.
ushort runTimerOptions(const char* title, TimerOptions& options);
// The countdown length the indicator is given: the low 16 bits.
// One record per kind for the whole run.
extern TimerOptions mcOptions;
extern TimerOptions tfOptions;

// "Multi Choice Options" and "Transform Options".
ushort multiChoiceOptions();
ushort transformOptions();

inline uint16_t countdownMinutes(int32_t minutes) { return static_cast<uint16_t>(minutes & 0xFFFF); }
