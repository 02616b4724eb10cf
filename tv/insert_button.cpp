#include "tv/insert_button.h"

#include "tv/group.h"

TButton* insertButton(TGroup& owner, const TRect& bounds, const char* title, ushort command, ushort flags,
                      ushort helpCtx) {
  auto* button = new TButton(bounds, title, command, flags);
  button->helpCtx = helpCtx;
  owner.insert(button);
  return button;
}
