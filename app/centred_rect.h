// Places a rectangle in the middle of the desktop.
#pragma once

#include "tv/rect.h"

// `rect` moved right by half the width the desktop has to spare and down by
// half its spare height (truncating toward zero); a rectangle at (0, 0)
// comes out centred. Without a desktop the rectangle is returned unchanged.
TRect centredRect(const TRect& rect);
TRect centredRect(int ax, int ay, int bx, int by);
