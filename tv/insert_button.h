// The way every dialog adds a button: made, given its help context and
// inserted in one call, so no dialog forgets the context or the insert.
#pragma once

#include "tv/button.h"
#include "tv/commands.h"

class TGroup;

// The button is returned for the few settings some dialogs add (grow mode,
// centring); `owner` owns it from here on.
TButton* insertButton(TGroup& owner, const TRect& bounds, const char* title, ushort command, ushort flags,
                      ushort helpCtx = hcNoContext);
