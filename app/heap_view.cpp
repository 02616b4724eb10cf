#include "app/heap_view.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/commands.h"

char THeapView::text[17] = "";
int32_t THeapView::newMem = 0;
int32_t THeapView::oldMem = 0;

THeapView::THeapView(const TRect& bounds, int32_t anInterval) : TView(bounds), interval(anInterval) {
  eventMask |= evTimer;
  growMode = gfGrowLoX | gfGrowHiX;
  newMem = heapFree();
}

int32_t THeapView::heapFree() {
  // glibc cannot check its heap for corruption without aborting, so
  // "Heap corrupt" is never shown; an allocator that replaces glibc's (a
  // sanitizer's, for one) leaves the statistics at zero.
  const struct mallinfo2 info = mallinfo2();
  if (info.arena == 0 && info.hblkhd == 0) {
    std::snprintf(text, sizeof text, "%s", "     No heap");
    return -1;
  }
  const auto total = static_cast<int32_t>(std::min<size_t>(info.fordblks, std::numeric_limits<int32_t>::max()));
  std::snprintf(text, sizeof text, "%12ld", static_cast<long>(total));
  return total;
}

void THeapView::update() {
  newMem = heapFree();
  if (newMem != oldMem) {
    oldMem = newMem;
    drawView();
  }
}

void THeapView::draw() {
  TDrawBuffer b;
  const uchar color = getColor(2);
  b.moveChar(0, ' ', color, size.x);
  b.moveStr(0, text, color, size.x);
  writeLine(0, 0, size.x, 1, b);
}

TPalette& THeapView::getPalette() const {
  // Both colours are the menu bar's normal text, so the figure sits in the bar.
  static TPalette palette("\x02\x02", 2);
  return palette;
}

void THeapView::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evTimer && event.message.command == cmTimerTick && event.message.infoLong > nextUpdate) {
    update();
    nextUpdate = event.message.infoLong + interval;
  }
}
