/*
 * Shifts a copy of the rectangle, keeping its size: 40 columns on an 80-column desktop move right
 * by 20.
 */
#include "app/centred_rect.h"

#include "tv/program.h"

TRect centredRect(const TRect& rect) {
  TRect r = rect;
  if (TProgram::deskTop) {
    const TPoint desk = TProgram::deskTop->size;
    r.move((desk.x - (r.b.x - r.a.x)) / 2, (desk.y - (r.b.y - r.a.y)) / 2);
  }
  return r;
}

TRect centredRect(int ax, int ay, int bx, int by) { return centredRect(TRect(ax, ay, bx, by)); }
