/*
 * Handles its items as windows, written to streams as object pointers and dismissed by a close
 * message.
 */
#include "views/window_collection.h"

#include "tv/window.h"

TWindowCollection::TWindowCollection(ccIndex aLimit, ccIndex aDelta) : TCollection(aLimit, aDelta) {}

// By the time the base destructor runs, virtual calls no longer reach this class's freeItem.
TWindowCollection::~TWindowCollection() { shutDown(); }

TStreamable* TWindowCollection::build() { return new TWindowCollection; }

void TWindowCollection::forget(TWindow* w) {
  ccIndex i = indexOf(w);
  // atRemove only unlinks the entry; freeItem is not called.
  if (i != ccNotFound) atRemove(i);
}

void TWindowCollection::freeItem(void* item) {
  if (item != nullptr) message(static_cast<TWindow*>(item), evCommand, cmClose, nullptr);
}

void* TWindowCollection::readItem(ipstream& is) { return is.readPointer<TWindow>(); }

void TWindowCollection::writeItem(void* item, opstream& os) const {
  os.writePointer(static_cast<const TWindow*>(item));
}
