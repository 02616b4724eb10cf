// What an edit changed, as the text buffers report it and the exercises
// pass it on to their views: OR-ed into a buffer's updateFlags, read and
// cleared by the owning model, and read again by the view to redraw as
// little as it may.
#pragma once

#include <cstdint>

enum : uint16_t {
  ufUpdate = 0x01,     // cursor or selection set
  ufLine = 0x02,       // only the cursor line changed
  ufView = 0x04,       // redraw everything
  ufLineCount = 0x08,  // limit.y changed
};
