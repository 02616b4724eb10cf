// The one-line menu across the top of the screen.
#pragma once

#include "tv/menu_view.h"

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu* aMenu);
  TMenuBar(const TRect& bounds, TSubMenu& aMenu);
  ~TMenuBar() override;

  void draw() override;
  TRect getItemRect(TMenuItem* item) override;
};
