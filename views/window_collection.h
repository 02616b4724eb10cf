// The windows a view opened on its own behalf (answer boxes, pick lists).
// The collection does not delete them: freeing an item asks the window to
// close, so when the view goes, every window still listed closes with it.
#pragma once

#include "tv/collections.h"

class TWindow;

class TWindowCollection : public TCollection {
 public:
  static constexpr const char* name = "TWindowCollection";

  TWindowCollection(ccIndex aLimit, ccIndex aDelta);
  // freeItem is overridden, so the windows are asked to close from here.
  ~TWindowCollection() override;

  const char* streamableName() const override { return name; }
  static TStreamable* build();

  TWindow* window(ccIndex index) { return static_cast<TWindow*>(at(index)); }
  // Takes `w` out of the collection without closing it; a window that is not
  // listed is ignored.
  void forget(TWindow* w);

 protected:
  TWindowCollection() = default;
  // Sends the window an evCommand cmClose.
  void freeItem(void* item) override;
  void* readItem(ipstream& is) override;
  void writeItem(void* item, opstream& os) const override;
};
