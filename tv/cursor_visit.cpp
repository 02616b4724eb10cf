/*
 * Holds at most one visit, as a view and a point local to it; place() tests exposure and converts
 * to screen coordinates afresh each time.
 */
#include "tv/cursor_visit.h"

#include "tv/view.h"

TView* TCursorVisit::view_ = nullptr;
TPoint TCursorVisit::where_;

void TCursorVisit::begin(TView* view, TPoint where) {
  view_ = view;
  where_ = where;
}

void TCursorVisit::end(TView* view) {
  if (view_ == view) view_ = nullptr;
}

void TCursorVisit::endAny() { view_ = nullptr; }

bool TCursorVisit::place(TPoint& global) {
  if (view_ == nullptr || !view_->cellExposed(where_)) return false;
  global = view_->makeGlobal(where_);
  return true;
}
