// Menu trees: items with commands, accelerator keys and labels, submenus and
// separator lines. Built with operator+ from items made with new; a TMenu
// owns its items and they own their submenus.
#pragma once

#include "tv/types.h"

class TMenu;

class TMenuItem {
 public:
  TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx = 0, const char* p = nullptr,
            TMenuItem* aNext = nullptr);
  TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx = 0, TMenuItem* aNext = nullptr);
  virtual ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  void append(TMenuItem* aNext);

  TMenuItem* next;
  const char* name;  // null for a separator line
  ushort command;    // 0 for a submenu
  bool disabled;
  ushort keyCode;
  ushort helpCtx;
  const char* param = nullptr;  // key label shown right-aligned
  TMenu* subMenu = nullptr;
};

// A top-level menu entry; items added to it with + go into its submenu.
class TSubMenu : public TMenuItem {
 public:
  TSubMenu(const char* aName, ushort aKeyCode, ushort aHelpCtx = 0);
};

class TMenu {
 public:
  TMenu() = default;
  explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
  TMenu(TMenuItem& itemList, TMenuItem& theDefault) : items(&itemList), deflt(&theDefault) {}
  ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  TMenuItem* items = nullptr;
  TMenuItem* deflt = nullptr;
};

TMenuItem& newLine();

TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);
