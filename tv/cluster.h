// A group of ~hot key~ items with a mark each, in columns of size.y rows:
// the base of check boxes and radio buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/view.h"

// A linked list of item texts for building clusters: new TSItem("A", new TSItem("B", nullptr)).
// An item takes over the items after it from the start: one whose text
// cannot be had (no memory) deletes them, so that building a list leaks
// nothing.
class TSItem {
 public:
  TSItem(const char* aValue, TSItem* aNext) try : value(aValue ? aValue : ""), next(aNext) {
  } catch (...) {
    deleteChain(aNext);
  }
  static void deleteChain(TSItem* item) {
    while (item) {
      TSItem* after = item->next;
      delete item;
      item = after;
    }
  }
  std::string value;
  TSItem* next;
};

class TCluster : public TView {
 public:
  const char* streamableName() const override { return "TCluster"; }
  // Takes over the items and deletes the TSItem chain.
  TCluster(const TRect& bounds, TSItem* aStrings);

  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(void* rec) override;
  void drawBox(const char* icon, char marker);
  void drawMultiBox(const char* icon, const char* marker);
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;

  virtual bool mark(int item);
  virtual uchar multiMark(int item);
  virtual void press(int item);
  virtual void movedTo(int item);
  // Whether item can be chosen; disabled items are drawn greyed and skipped.
  bool buttonState(int item) const;
  void setButtonState(uint32_t aMask, bool enable);

  int count() const { return static_cast<int>(strings.size()); }

  uint32_t value = 0;
  int sel = 0;
  uint32_t enableMask = 0xFFFFFFFF;
  std::vector<std::string> strings;

 protected:
  int column(int item) const;
  int row(int item) const;
  // The item under a local point, or -1.
  int findSel(TPoint p) const;

 private:
  void moveSel(int item, TEvent& event);
  int columnRight(int s) const;
  int columnLeft(int s) const;
  bool pressHotKey(TEvent& event);
  void trackMouse(TEvent& event);
};
