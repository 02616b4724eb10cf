/*
 * Builds menu trees by linking heap-made items through next, and frees them again. The + operators
 * join items to a chain's end or put them into a submenu, and deleting a TMenu takes down
 * everything beneath it.
 */
#include "tv/menu.h"

#include "tv/new_str.h"
#include "tv/view.h"

TMenuItem::TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx, const char* p,
                     TMenuItem* aNext)
    : next(aNext),
      name(newStr(aName)),
      command(aCommand),
      disabled(!TView::commandEnabled(aCommand)),
      keyCode(aKeyCode),
      helpCtx(aHelpCtx),
      param(newStr(p)) {}

TMenuItem::TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx, TMenuItem* aNext)
    : next(aNext),
      name(newStr(aName)),
      command(0),
      disabled(!TView::commandEnabled(0)),
      keyCode(aKeyCode),
      helpCtx(aHelpCtx),
      subMenu(aSubMenu) {}

// Siblings are left alone: next is followed by ~TMenu, which deletes the whole chain.
TMenuItem::~TMenuItem() {
  delete[] name;
  delete[] param;
  delete subMenu;
}

void TMenuItem::append(TMenuItem* aNext) {
  TMenuItem* p = this;
  while (p->next) p = p->next;
  p->next = aNext;
}

TSubMenu::TSubMenu(const char* aName, ushort aKeyCode, ushort aHelpCtx)
    : TMenuItem(aName, aKeyCode, static_cast<TMenu*>(nullptr), aHelpCtx) {}

TMenu::~TMenu() {
  while (items) {
    TMenuItem* p = items;
    items = items->next;
    delete p;
  }
}

TMenuItem& newLine() { return *new TMenuItem(nullptr, 0, 0, hcNoContext, nullptr, nullptr); }

// The item goes into the last entry of the chain, so in `a + x + b + y` y lands in b's submenu.
// Every entry after s must itself be a TSubMenu for the cast to hold.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
  TSubMenu* sub = &s;
  while (sub->next) sub = static_cast<TSubMenu*>(sub->next);
  if (!sub->subMenu) sub->subMenu = new TMenu(i);
  else sub->subMenu->items->append(&i);
  return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
  s1.append(&s2);
  return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
  i1.append(&i2);
  return i1;
}
