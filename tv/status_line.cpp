/*
 * Shows a row of command items and turns clicks and keys into their commands. Definitions form a
 * linked list, each with a help context range and its own list of items; the first one whose range
 * holds the current context supplies the items in use. That choice is made at construction and
 * again when update() sees another context. Drawing and mouse hit testing walk the items with the
 * same widths, so the two must be changed together. The status line owns the definitions, and they
 * own their items.
 */
#include "tv/status_line.h"

#include <string>

#include "tv/new_str.h"

namespace {
constexpr const char* kHintSeparator = "\xB3 ";
}  // namespace

TStatusItem::TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext)
    : next(aNext), text(newStr(aText)), keyCode(key), command(cmd) {}

TStatusItem::~TStatusItem() { delete[] text; }

TStatusDef::TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems, TStatusDef* aNext)
    : next(aNext), min(aMin), max(aMax), items(someItems) {}

TStatusDef::~TStatusDef() {
  while (items) {
    TStatusItem* p = items;
    // The link is read before the item is deleted; an item's destructor frees its text but not its
    // successors.
    items = items->next;
    delete p;
  }
}

// The item goes to the last definition in the chain, so in def1 + def2 + item it belongs to def2.
// It is linked by address and later deleted, so it must come from new.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) {
  TStatusDef* def = &s1;
  while (def->next) def = def->next;
  if (!def->items) {
    def->items = &s2;
  } else {
    TStatusItem* cur = def->items;
    while (cur->next) cur = cur->next;
    cur->next = &s2;
  }
  return s1;
}

TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) {
  TStatusDef* def = &s1;
  while (def->next) def = def->next;
  def->next = &s2;
  return s1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
  options |= ofPreProcess;
  // Broadcasts are needed to hear that the set of enabled commands changed.
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  findItems();
}

TStatusLine::~TStatusLine() {
  while (defs) {
    TStatusDef* d = defs;
    defs = defs->next;
    delete d;
  }
}

TPalette& TStatusLine::getPalette() const {
  static TPalette palette("\x02\x03\x04\x05\x06\x07", 6);
  return palette;
}

// Both bounds are inclusive and the earliest match wins when ranges overlap. With no match, items
// is null and the line shows no items.
void TStatusLine::findItems() {
  TStatusDef* p = defs;
  while (p && (helpCtx < p->min || helpCtx > p->max)) p = p->next;
  items = p ? p->items : nullptr;
}

const char* TStatusLine::hint(ushort) { return ""; }

void TStatusLine::draw() { drawSelect(nullptr); }

void TStatusLine::drawSelect(TStatusItem* selected) {
  const TAttrPair cNormal = getColor(0x0301);
  const TAttrPair cSelect = getColor(0x0604);
  const TAttrPair cNormDisabled = getColor(0x0202);
  const TAttrPair cSelDisabled = getColor(0x0505);
  TDrawBuffer b;
  b.moveChar(0, ' ', cNormal[0], size.x);
  int i = 0;
  for (TStatusItem* t = items; t; t = t->next) {
    if (!t->text) continue;
    const int l = cstrlen(t->text);
    if (i + l < size.x) {
      const bool enabled = commandEnabled(t->command);
      const TAttrPair color =
          enabled ? (t == selected ? cSelect : cNormal) : (t == selected ? cSelDisabled : cNormDisabled);
      b.moveChar(i, ' ', color[0], 1);
      b.moveCStr(i + 1, t->text, color);
      b.moveChar(i + l + 1, ' ', color[0], 1);
    }
    // An item takes its text plus a blank on each side. The position advances even when the item
    // did not fit, so nothing later is drawn in the gap.
    i += l + 2;
  }
  // The separator takes two columns, so this leaves at least one for the hint, which is cut at the
  // right edge.
  if (i < size.x - 2) {
    const std::string text = hint(helpCtx) ? hint(helpCtx) : "";
    if (!text.empty()) {
      b.moveStr(i, kHintSeparator, cNormal[0]);
      i += 2;
      b.moveStr(i, text.c_str(), cNormal[0], size.x - i);
    }
  }
  writeLine(0, 0, size.x, 1, b);
}

TStatusItem* TStatusLine::itemMouseIsIn(TPoint mouse) {
  if (mouse.y != 0) return nullptr;
  int i = 0;
  for (TStatusItem* t = items; t; t = t->next) {
    if (!t->text) continue;
    // Texts of 4 and 6 columns occupy 0 to 5 and 6 to 13. Hidden items take no space, as in
    // drawSelect().
    const int k = i + cstrlen(t->text) + 2;
    if (mouse.x >= i && mouse.x < k) return t;
    i = k;
  }
  return nullptr;
}

void TStatusLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      TStatusItem* t = nullptr;
      do {
        TStatusItem* under = itemMouseIsIn(makeLocal(event.mouse.where));
        // Redraws only when the mouse enters another item or leaves them all.
        if (under != t) drawSelect(t = under);
      } while (mouseEvent(event, evMouseMove));
      t = itemMouseIsIn(makeLocal(event.mouse.where));  // where the button was released
      if (t && commandEnabled(t->command)) {
        event = commandEvent(t->command);
        // The command is queued as a new event before clearEvent() consumes this one.
        putEvent(event);
      }
      clearEvent(event);
      drawView();
      break;
    }
    case evKeyDown:
      for (TStatusItem* t = items; t; t = t->next)
        if (event.keyDown.keyCode == t->keyCode && commandEnabled(t->command)) {
          // Here the key event itself becomes the command and is not cleared, so it travels on to
          // other views. A key whose command is disabled passes through unchanged.
          event = commandEvent(t->command);
          return;
        }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) drawView();
      break;
    default:
      break;
  }
}

void TStatusLine::update() {
  TView* p = TopView();
  const ushort h = p ? p->getHelpCtx() : hcNoContext;
  if (helpCtx != h) {
    // Stored first, because findItems() selects by helpCtx.
    helpCtx = h;
    findItems();
    drawView();
  }
}
