// The bottom line: items with hot keys chosen by the current help context,
// and a hint after them.
#pragma once

#include "tv/view.h"

class TStatusItem {
 public:
  // A null text makes a hidden item: its key works but nothing is shown.
  TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext = nullptr);
  ~TStatusItem();
  TStatusItem(const TStatusItem&) = delete;
  TStatusItem& operator=(const TStatusItem&) = delete;

  TStatusItem* next;
  const char* text;
  ushort keyCode;
  ushort command;
};

// The items shown while the help context lies in [min, max].
class TStatusDef {
 public:
  TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr, TStatusDef* aNext = nullptr);
  ~TStatusDef();
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;

  TStatusDef* next;
  ushort min, max;
  TStatusItem* items;
};

TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2);
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2);

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, TStatusDef& aDefs);
  ~TStatusLine() override;

  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  // Text shown after the items for a help context; empty for none.
  virtual const char* hint(ushort aHelpCtx);
  // Follows the help context of the modal view; redraws when it changed.
  void update();

  TStatusItem* items = nullptr;
  TStatusDef* defs;

 protected:
  void drawSelect(TStatusItem* selected);

 private:
  void findItems();
  TStatusItem* itemMouseIsIn(TPoint mouse);
};
