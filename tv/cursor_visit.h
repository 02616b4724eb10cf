// The terminal cursor normally stands at the focus. For a moment it may
// stand elsewhere: on the text of a box that has just opened, or on a
// message in the status line, where a screen reader or a braille display
// that follows the cursor reads it. The next key or click ends the visit,
// and the cursor is back at the focus.
#pragma once

#include "tv/rect.h"

class TView;

class TCursorVisit {
 public:
  // The cursor goes to `where` in `view` until the next key or click. A
  // later visit replaces this one.
  static void begin(TView* view, TPoint where);
  // Ends the visit, if `view` made it (its text went away).
  static void end(TView* view);
  // A key or click arrived.
  static void endAny();
  // Where a visit puts the cursor on the screen; false when there is none,
  // or its place cannot be seen.
  static bool place(TPoint& global);

 private:
  static TView* view_;
  static TPoint where_;
};
