/*
 * Draws a menu's items side by side on one row and finds the cells of each for TMenuView's mouse
 * tracking and submenu placement.
 */
#include "tv/menu_bar.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

// The bar owns the whole menu tree; a TMenuBox only borrows its part.
TMenuBar::~TMenuBar() { delete menu; }

void TMenuBar::draw() {
  TDrawBuffer b;
  b.moveChar(0, ' ', itemColor(nullptr, false, 0), size.x);
  if (menu) {
    int x = 1;
    for (TMenuItem* p = menu->items; p; p = p->next) {
      if (!p->name) continue;
      const int l = cstrlen(p->name);
      if (x + l < size.x) {
        const bool highlight = p == current;
        const TAttrPair color(itemColor(p, highlight, 0), itemColor(p, highlight, 1));
        b.moveChar(x, ' ', color[0], 1);
        b.moveCStr(x + 1, p->name, color);
        if (highlight) setCursor(x + 1, 0);
        b.moveChar(x + l + 1, ' ', color[0], 1);
      }
      // The step is taken even for an item that does not fit, in keeping with getItemRect: a
      // four-cell name at 1 puts the next item at 7.
      x += l + 2;
    }
  }
  writeBuf(0, 0, size.x, 1, b);
}

TRect TMenuBar::getItemRect(TMenuItem* item) {
  TRect r(1, 0, 1, 1);
  for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next) {
    r.a.x = r.b.x;
    if (p->name) r.b.x += cstrlen(p->name) + 2;
    if (p == item) return r;
  }
  return TRect(0, 0, 0, 0);
}
