// What menu bars and menu boxes share: the modal loop that tracks keys and
// the mouse through nested menus.
#pragma once

#include "tv/menu.h"
#include "tv/view.h"

// A bar has no parent; each open box points to the menu that opened it, and mouse, key and help
// lookups climb that chain.
class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* aMenu = nullptr, TMenuView* aParent = nullptr);

  ushort execute() override;
  TMenuItem* findItem(char ch);
  virtual TRect getItemRect(TMenuItem* item);
  ushort getHelpCtx() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  TMenuItem* hotKey(ushort keyCode);
  virtual TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

  TMenuView* parentMenu;
  // Not deleted here: TMenuBar deletes its own menu, while a box borrows the submenu its item
  // owns.
  TMenu* menu;
  // The highlighted item, or null. execute starts it from menu->deflt.
  TMenuItem* current = nullptr;

 protected:
  uchar itemColor(TMenuItem* item, bool highlight, int part);

 private:
  void nextItem();
  void prevItem();
  void trackKey(bool findNext);
  bool mouseInOwner(TEvent& e);
  bool mouseInMenus(TEvent& e);
  void trackMouse(TEvent& e, bool& mouseActive);
  TMenuView* topMenu();
  bool updateMenu(TMenu* m);
  void runFromOwner(TEvent& event);
};
