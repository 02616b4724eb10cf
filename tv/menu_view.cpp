/*
 * Runs menus as nested modal loops. handleEvent starts the top menu through its owner, and execute
 * then follows mouse and keys, moving current and opening each submenu as another view with its
 * own execute. A chosen command travels back as the return value of each loop, while an event that
 * a submenu cannot use is put back for its parent to read next. Code here tells a bar from a box
 * by its height: one row means a bar.
 */
#include "tv/menu_view.h"

#include <cctype>
#include <cstring>

#include "tv/group.h"
#include "tv/menu_box.h"

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
  eventMask |= evBroadcast;
}

TPalette& TMenuView::getPalette() const {
  static TPalette palette("\x02\x03\x04\x05\x06\x07", 6);
  return palette;
}

TRect TMenuView::getItemRect(TMenuItem*) { return TRect(0, 0, 0, 0); }

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
  return new TMenuBox(bounds, aMenu, aParentMenu);
}

// A disabled item has the same palette entry for both parts, so its hot key does not stand out.
uchar TMenuView::itemColor(TMenuItem* item, bool highlight, int part) {
  // part 0: text, 1: hot key.
  ushort pair;
  if (item && item->disabled) pair = highlight ? 0x0505 : 0x0202;
  else pair = highlight ? 0x0604 : 0x0301;
  return getColor(pair)[part];
}

void TMenuView::nextItem() { current = current->next ? current->next : menu->items; }

// Looks for the item whose next is the current one; from the first item it looks for null and so
// wraps to the last.
void TMenuView::prevItem() {
  TMenuItem* p = current == menu->items ? nullptr : current;
  TMenuItem* q = menu->items;
  while (q->next != p) q = q->next;
  current = q;
}

// Separators are passed over, so the menu needs at least one named item for the loop to end.
void TMenuView::trackKey(bool findNext) {
  if (!current) return;
  do {
    if (findNext) nextItem();
    else prevItem();
  } while (current->name == nullptr);
}

// True only in a box opened from a bar, with the mouse on the bar item that opened it.
bool TMenuView::mouseInOwner(TEvent& e) {
  if (!parentMenu || parentMenu->size.y != 1) return false;
  const TPoint mouse = parentMenu->makeLocal(e.mouse.where);
  return parentMenu->getItemRect(parentMenu->current).contains(mouse);
}

bool TMenuView::mouseInMenus(TEvent& e) {
  TMenuView* p = parentMenu;
  while (p && !p->mouseInView(e.mouse.where)) p = p->parentMenu;
  return p != nullptr;
}

// Leaves current null when no named item is under the mouse. mouseActive is set here but not
// cleared, so execute can tell that the mouse has been on an item at some time.
void TMenuView::trackMouse(TEvent& e, bool& mouseActive) {
  const TPoint mouse = makeLocal(e.mouse.where);
  for (current = menu->items; current; current = current->next)
    if (current->name && getItemRect(current).contains(mouse)) {
      mouseActive = true;
      return;
    }
}

TMenuView* TMenuView::topMenu() {
  TMenuView* p = this;
  while (p->parentMenu) p = p->parentMenu;
  return p;
}

ushort TMenuView::execute() {
  enum { doNothing, doSelect, doReturn } action;
  bool autoSelect = false;
  bool mouseActive = false;
  ushort result = 0;
  TMenuItem* itemShown = nullptr;
  TEvent e;

  current = menu ? menu->deflt : nullptr;
  if (!menu || !menu->items) return 0;
  // An error that ends the menu (no memory for a submenu) leaves no item
  // highlighted behind it.
  struct Unhighlight {
    TMenuView* menu;
    ~Unhighlight() {
      if (menu->current) {
        menu->current = nullptr;
        menu->drawView();
      }
    }
  } unhighlight{this};
  itemShown = current;
  drawView();
  do {
    action = doNothing;
    getEvent(e);
    switch (e.what) {
      case evMouseDown:
        if (mouseInView(e.mouse.where) || mouseInOwner(e)) {
          trackMouse(e, mouseActive);
          // From here on the bar opens the submenu of whichever item becomes current, without a
          // further click or Enter.
          if (size.y == 1) autoSelect = true;
        } else {
          action = doReturn;
        }
        break;
      case evMouseUp:
        trackMouse(e, mouseActive);
        // Releasing the button on the bar item that opened this box keeps the box open, with its
        // default item highlighted.
        if (mouseInOwner(e)) current = menu->deflt;
        else if (current && current->name) action = doSelect;
        else if (mouseActive || !mouseInView(e.mouse.where)) action = doReturn;
        else {
          current = menu->deflt ? menu->deflt : menu->items;
        }
        break;
      case evMouseMove:
        if (e.mouse.buttons) {
          trackMouse(e, mouseActive);
          // Dragging onto a menu further up closes this one; the event is put back below, so that
          // menu goes on tracking it.
          if (!(mouseInView(e.mouse.where) || mouseInOwner(e)) && mouseInMenus(e)) action = doReturn;
        }
        break;
      case evKeyDown: {
        const ushort key = ctrlToArrow(e.keyDown.keyCode);
        switch (key) {
          case kbUp:
          case kbDown:
            if (size.y != 1) trackKey(key == kbDown);
            else if (e.keyDown.keyCode == kbDown) autoSelect = true;
            break;
          case kbLeft:
          case kbRight:
            if (!parentMenu) trackKey(key == kbRight);
            else action = doReturn;
            break;
          case kbHome:
          case kbEnd:
            if (size.y != 1) {
              current = menu->items;
              if (key == kbEnd) trackKey(false);
            }
            break;
          case kbEnter:
            if (size.y == 1) autoSelect = true;
            action = doSelect;
            break;
          case kbEsc:
            action = doReturn;
            // Directly below a bar the key is kept and put back, so one Esc closes the bar too; in
            // a deeper box it closes that box alone.
            if (!parentMenu || parentMenu->size.y != 1) clearEvent(e);
            break;
          default: {
            TMenuView* target = this;
            char ch = getAltChar(e.keyDown.keyCode);
            if (ch == 0) ch = static_cast<char>(e.keyDown.charScan.charCode);
            else target = topMenu();
            // An Alt letter is looked up in the top menu, a plain character in this one.
            TMenuItem* p = target->findItem(ch);
            if (!p) {
              p = topMenu()->hotKey(e.keyDown.keyCode);
              if (p && commandEnabled(p->command)) {
                result = p->command;
                action = doReturn;
              }
            } else if (target == this) {
              if (size.y == 1) autoSelect = true;
              action = doSelect;
              current = p;
            } else if (parentMenu != target || parentMenu->current != p) {
              action = doReturn;
            }
            break;
          }
        }
        break;
      }
      case evCommand:
        if (e.message.command == cmMenu) {
          // cmMenu closes submenus one after another, each putting it back, until the top menu
          // takes it and stays open with no submenu showing.
          autoSelect = false;
          if (parentMenu) action = doReturn;
        } else {
          action = doReturn;
        }
        break;
      default:
        break;
    }

    if (itemShown != current) {
      itemShown = current;
      drawView();
    }

    if ((action == doSelect || (action == doNothing && autoSelect)) && current && current->name) {
      if (current->command == 0 && current->subMenu) {
        // The new submenu reads this event first, so a press or drag carries on into it.
        if (e.what & (evMouseDown | evMouseMove)) putEvent(e);
        // In the owner's coordinates, the area runs from just under the item to the owner's far
        // corner. A bar item at columns 1 to 6 in a bar at the origin gives a corner of (0, 1).
        TRect r = getItemRect(current);
        r.a.x += origin.x;
        r.a.y = r.b.y + origin.y;
        r.b = owner->size;
        if (size.y == 1) r.a.x--;
        TMenuView* target = topMenu()->newSubView(r, current->subMenu, this);
        result = owner->execView(target);
        TObject::destroy(target);
      } else if (action == doSelect) {
        result = current->command;
      }
    }

    // A disabled command is dropped, so choosing it leaves the menu open. For an enabled one the
    // event is cleared, or it would be put back after the loop.
    if (result != 0 && commandEnabled(result)) {
      action = doReturn;
      clearEvent(e);
    } else {
      result = 0;
    }
  } while (action != doReturn);

  // A submenu returns any unused event to its parent; the top menu returns only commands, so a
  // click that closes it goes no further.
  if (e.what != evNothing && (parentMenu || e.what == evCommand)) putEvent(e);
  if (current) {
    // The item is remembered for the next opening. With current null, Unhighlight has nothing left
    // to do.
    menu->deflt = current;
    current = nullptr;
    drawView();
  }
  return result;
}

TMenuItem* TMenuView::findItem(char ch) {
  if (!menu) return nullptr;
  ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // getAltChar gives 0 for a key that is no Alt letter; such a key must match nothing.
  if (ch == 0) return nullptr;
  for (TMenuItem* p = menu->items; p; p = p->next)
    if (p->name && !p->disabled && ::hotKey(p->name) == ch) return p;
  return nullptr;
}

namespace {
// Searches depth first, and the first enabled item with the key wins. Items with command 0 are
// only searched through, never returned.
TMenuItem* findHotKey(TMenuItem* p, ushort keyCode) {
  for (; p; p = p->next) {
    if (!p->name) continue;
    if (p->command == 0) {
      if (p->subMenu)
        if (TMenuItem* t = findHotKey(p->subMenu->items, keyCode)) return t;
    } else if (!p->disabled && p->keyCode != kbNoKey && p->keyCode == keyCode) {
      return p;
    }
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenuView::hotKey(ushort keyCode) { return menu ? findHotKey(menu->items, keyCode) : nullptr; }

ushort TMenuView::getHelpCtx() {
  // The innermost menu whose current item has a help context decides; failing that, this view's
  // own is used.
  TMenuView* c = this;
  while (c && (!c->current || c->current->helpCtx == hcNoContext || !c->current->name)) c = c->parentMenu;
  return c ? c->current->helpCtx : helpCtx;
}

bool TMenuView::updateMenu(TMenu* m) {
  bool changed = false;
  if (!m) return false;
  for (TMenuItem* p = m->items; p; p = p->next) {
    if (!p->name) continue;
    if (p->command == 0) {
      // The walk goes on after a change, as every item's disabled flag has to be brought up to
      // date.
      if (updateMenu(p->subMenu)) changed = true;
    } else {
      const bool disabled = !commandEnabled(p->command);
      if (p->disabled != disabled) {
        p->disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

void TMenuView::runFromOwner(TEvent& event) {
  // Put back so that execute reads as its first event the click or key that started the menu.
  putEvent(event);
  event.message.command = owner->execView(this);
  if (event.message.command != 0 && commandEnabled(event.message.command)) {
    event = commandEvent(event.message.command);
    putEvent(event);
  }
  clearEvent(event);
}

void TMenuView::handleEvent(TEvent& event) {
  // An empty menu would hand its event back forever.
  if (!menu || !menu->items) return;
  switch (event.what) {
    case evMouseDown:
      runFromOwner(event);
      break;
    case evKeyDown:
      // An Alt letter opens the menu at its item, while an accelerator key sends its command
      // without showing the menu.
      if (findItem(getAltChar(event.keyDown.keyCode))) {
        runFromOwner(event);
      } else if (TMenuItem* p = hotKey(event.keyDown.keyCode); p && commandEnabled(p->command)) {
        event = commandEvent(p->command);
        putEvent(event);
        clearEvent(event);
      }
      break;
    case evCommand:
      if (event.message.command == cmMenu) runFromOwner(event);
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged && updateMenu(menu)) drawView();
      break;
    default:
      break;
  }
}
