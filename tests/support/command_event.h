// A command event as a menu, button or key binding sends it, without info.
#pragma once

#include "tv/event.h"

inline TEvent commandEvent(ushort command) {
  TEvent e;
  e.what = evCommand;
  e.message.command = command;
  e.message.infoPtr = nullptr;
  return e;
}
