// A view made of subviews kept in Z-order (first() is in front). It routes
// events to them and runs modal loops.
#pragma once

#include <functional>
#include <vector>

#include "tv/view.h"
#include "tv/view_snapshot.h"

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  void shutDown() override;

  // Modal loops.
  ushort execView(TView* p);
  ushort execute() override;
  void endModal(ushort command) override;

  // Subviews.
  void insert(TView* p);
  void insertBefore(TView* p, TView* target);
  void insertView(TView* p, TView* target);
  void remove(TView* p);
  void removeView(TView* p);
  TView* first();
  TView* at(int index);
  int indexOf(TView* p);
  TView* firstMatch(ushort aState, ushort aOptions);
  // Compares addresses only, so a pointer to a view already deleted is safe.
  bool hasSubview(const TView* p);

  void forEach(void (*func)(TView*, void*), void* args);
  void forEach(const std::function<void(TView*)>& func);
  TView* firstThat(bool (*func)(TView*, void*), void* args);
  TView* firstThat(const std::function<bool(TView*)>& func);

  // Focus.
  void resetCurrent();
  void setCurrent(TView* p, selectMode mode);
  void selectNext(bool forwards);
  bool focusNext(bool forwards);

  // Drawing.
  void draw() override;
  void redraw();
  // Redraws the subviews over r (in this group's coordinates) and nothing else.
  void redrawRect(const TRect& r);
  void lock();
  void unlock();
  bool locked() const { return lockFlag != 0; }
  void resetCursor() override;

  void changeBounds(const TRect& bounds) override;
  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(void* rec) override;
  virtual void eventError(TEvent& event);
  ushort getHelpCtx() override;
  // A window or dialog that shows a book's texts names the book's page once
  // for everything in it; null goes back to the owner's.
  void setTextPage(const codec::CodePage* page) { textPage_ = page; }
  const codec::CodePage& textPage() const override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;
  bool valid(ushort command) override;

  TView* current = nullptr;
  TView* last = nullptr;
  TRect clip;
  phaseType phase = phFocused;
  ushort endState = 0;
  uchar lockFlag = 0;

 private:
  TView* findNext(bool forwards);

  const codec::CodePage* textPage_ = nullptr;
  void dispatch(TView* p, TEvent& event);
  void destroySubviews();
  void snapshot(TViewSnapshot& views);
};

// lock() for a scope. unlock() draws what was held back; a scope that an
// exception leaves releases its lock without drawing, since nothing may fail
// while an exception passes (the error shown afterwards redraws the screen).
class TGroupLock {
 public:
  explicit TGroupLock(TGroup& group) : group_(group) { group_.lock(); }
  ~TGroupLock() {
    if (held_ && group_.lockFlag != 0) --group_.lockFlag;
  }
  TGroupLock(const TGroupLock&) = delete;
  TGroupLock& operator=(const TGroupLock&) = delete;
  void unlock() {
    held_ = false;
    group_.unlock();
  }

 private:
  TGroup& group_;
  bool held_ = true;
};
