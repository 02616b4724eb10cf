/*
 * Draws a menu as a framed column, one row per item, in a box sized before the base view is built.
 * The constructor passes the available area through boxRect, and draw and getItemRect then count
 * rows alike, separators included, so that the mouse finds the item it points at.
 */
#include "tv/menu_box.h"

#include <algorithm>
#include <cstring>

namespace {

// Width is the widest item's, at least 10: a four-cell name with the label "F3" needs 4 + 6 + 2 +
// 2 = 14. A box too large for the space right of or below its corner is placed against the far
// edge of bounds instead.
TRect boxRect(const TRect& bounds, TMenu* menu) {
  int w = 10, h = 2;
  if (menu) {
    for (TMenuItem* p = menu->items; p; p = p->next) {
      if (p->name) {
        int l = cstrlen(p->name) + 6;
        if (p->command == 0) l += 3;
        else if (p->param) l += cstrlen(p->param) + 2;
        w = std::max(l, w);
      }
      ++h;
    }
  }
  TRect r = bounds;
  if (r.a.x + w < r.b.x) r.b.x = r.a.x + w;
  else r.a.x = r.b.x - w;
  if (r.a.y + h < r.b.y) r.b.y = r.a.y + h;
  else r.a.y = r.b.y - h;
  return r;
}

// Frame pieces: a blank margin, a corner, the fill, a corner, a blank margin.
constexpr char kTop[] = " \xDA\xC4\xBF ";
constexpr char kBottom[] = " \xC0\xC4\xD9 ";
constexpr char kMiddle[] = " \xB3 \xB3 ";
constexpr char kSeparator[] = " \xC3\xC4\xB4 ";

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(boxRect(bounds, aMenu), aMenu, aParentMenu) {
  state |= sfShadow;
  options |= ofPreProcess;
}

void TMenuBox::draw() {
  const uchar normal = itemColor(nullptr, false, 0);
  TDrawBuffer b;
  auto frameLine = [&](const char* pieces, uchar fillColor) {
    b.moveBuf(0, pieces, normal, 2);
    b.moveChar(2, pieces[2], fillColor, size.x - 4);
    b.moveBuf(size.x - 2, pieces + 3, normal, 2);
  };
  int y = 0;
  frameLine(kTop, normal);
  writeBuf(0, y++, size.x, 1, b);
  if (menu) {
    for (TMenuItem* p = menu->items; p; p = p->next) {
      const bool highlight = p == current;
      const TAttrPair color(itemColor(p, highlight, 0), itemColor(p, highlight, 1));
      if (!p->name) {
        frameLine(kSeparator, normal);
      } else {
        frameLine(kMiddle, color[0]);
        b.moveCStr(3, p->name, color);
        if (highlight) setCursor(3, y);
        if (p->command == 0) b.putChar(size.x - 4, '\x10');
        else if (p->param) b.moveStr(size.x - 3 - static_cast<int>(std::strlen(p->param)), p->param, color[0]);
      }
      writeBuf(0, y++, size.x, 1, b);
    }
  }
  frameLine(kBottom, normal);
  writeBuf(0, y, size.x, 1, b);
}

TRect TMenuBox::getItemRect(TMenuItem* item) {
  int y = 1;
  // Row 0 is the frame, so the first item is at 1.
  for (TMenuItem* p = menu ? menu->items : nullptr; p && p != item; p = p->next) ++y;
  return TRect(2, y, size.x - 2, y + 1);
}
