// Options / Screen: 25 lines, or 43/50 lines where the terminal can show them.
#pragma once

#include <cstdint>

class TGapFillAp;

// A change of the number of lines asked of the terminal, followed until the
// terminal shows it; many (tmux, a console) ignore the request.
struct ScreenSizeRequest {
  bool pending = false;
  int rowsBefore = 0;
  int32_t askedAt = 0;  // tick count
};

void changeScreenOptions(TGapFillAp& app);
// Called on every timer event: a terminal that kept its size about a second
// after the request is said so, once.
void followScreenSizeRequest(TGapFillAp& app, int32_t ticks);
