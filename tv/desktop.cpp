/*
 * Fills the desktop with a background view and arranges the windows in front of it. Both cascade
 * and tile collect the visible tileable views, check that the area can hold them, and only then
 * move them, so a layout that does not fit leaves every window where it was and calls tileError.
 * The event handler adds the next and previous window commands to what the group already does.
 */
#include "tv/desktop.h"

#include <cmath>

char TDeskTop::defaultBkgrnd = '\xB0';

TDeskTopInit::TDeskTopInit() : createBackground(&TDeskTop::initBackground) {}
TDeskTopInit::TDeskTopInit(TBackground* (*cBackground)(TRect)) : createBackground(cBackground) {}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  // The virtual base TDeskTopInit is constructed before this body runs, so a factory chosen by a
  // derived class is already in place. A null factory, or one that returns null, leaves the
  // desktop without a background.
  if (createBackground && (background = createBackground(getExtent())) != nullptr) insert(background);
}

TBackground* TDeskTop::initBackground(TRect r) { return new TBackground(r, defaultBkgrnd); }

void TDeskTop::shutDown() {
  background = nullptr;
  TGroup::shutDown();
}

std::vector<TView*> TDeskTop::tileableViews() {
  std::vector<TView*> views;
  forEach([&views](TView* p) {
    if ((p->options & ofTileable) && (p->state & sfVisible)) views.push_back(p);
  });
  return views;
}

void TDeskTop::cascade(const TRect& r) {
  const std::vector<TView*> views = tileableViews();
  if (views.empty()) return;
  const int n = static_cast<int>(views.size());
  TPoint min, max;
  views.back()->sizeLimits(min, max);
  // Each window loses one more row and column than the one behind it. With three windows in an
  // 80-column area, the minimum width may be at most 77.
  if (min.x > r.b.x - r.a.x - n || min.y > r.b.y - r.a.y - n) {
    tileError();
    return;
  }
  // The front window ends up lowest and rightmost, on top of the others.
  TGroupLock drawing(*this);
  for (int i = 0; i < n; ++i) {
    TRect nr = r;
    nr.a.x += n - 1 - i;
    nr.a.y += n - 1 - i;
    views[i]->locate(nr);
  }
  drawing.unlock();
}

void TDeskTop::tile(const TRect& r) {
  const std::vector<TView*> views = tileableViews();
  if (views.empty()) return;
  const int n = static_cast<int>(views.size());
  int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  // Rounds up: 5 windows give 3 columns and 2 rows. Then base is 1 and extra is 2, so the columns
  // hold 1, 2 and 2 windows.
  int rows = (n + cols - 1) / cols;
  if (tileColumnsFirst) std::swap(cols, rows);
  const int width = r.b.x - r.a.x, height = r.b.y - r.a.y;
  const int base = n / cols, extra = n % cols;
  if (rows <= 0 || width / cols == 0 || height / (base + (extra ? 1 : 0)) == 0) {
    tileError();
    return;
  }
  // Columns get n / cols windows each; the last n % cols columns one more.
  TGroupLock drawing(*this);
  int index = 0;
  for (int c = 0; c < cols && index < n; ++c) {
    const int inColumn = base + (c >= cols - extra ? 1 : 0);
    for (int k = 0; k < inColumn && index < n; ++k, ++index) {
      // Multiplying before dividing makes neighbours share an edge and the last one reach the
      // border: 80 cells in 3 columns split at 0, 26, 53 and 80.
      TRect nr(r.a.x + c * width / cols, r.a.y + k * height / inColumn, r.a.x + (c + 1) * width / cols,
               r.a.y + (k + 1) * height / inColumn);
      views[index]->locate(nr);
    }
  }
  drawing.unlock();
}

void TDeskTop::tileError() {}

void TDeskTop::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      if (valid(cmReleasedFocus)) selectNext(false);
      break;
    case cmPrev:
      // Placing the current window just in front of the background puts it behind the other
      // windows.
      if (valid(cmReleasedFocus) && current) current->putInFrontOf(background);
      break;
    default:
      return;
  }
  // Reached for both commands even when valid() refused the change, so the command is consumed
  // either way.
  clearEvent(event);
}
