// A framed drop-down menu; it sizes itself to its items.
#pragma once

#include "tv/menu_view.h"

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

  void draw() override;
  TRect getItemRect(TMenuItem* item) override;
};
