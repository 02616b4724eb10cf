#include "tv/group.h"

#include <algorithm>
#include <stdexcept>

TGroup::TGroup(const TRect& bounds) : TView(bounds), clip(getExtent()) {
  options |= ofSelectable | ofBuffered;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() { destroySubviews(); }

void TGroup::destroySubviews() {
  // Nothing is drawn while the subviews go.
  ++lockFlag;
  while (last) {
    TView* p = last;
    p->state &= ~sfVisible;
    removeView(p);
    p->owner = nullptr;
    TObject::destroy(p);
  }
  current = nullptr;
  --lockFlag;
}

void TGroup::shutDown() {
  destroySubviews();
  TView::shutDown();
}

// ---- modal loops ----

namespace {

// Puts back what execView changed, also when an exception unwinds the loop.
// A view the loop inserted stays in the group then, so it is destroyed with it.
class ModalScope {
 public:
  ModalScope(TGroup* group, TView* p)
      : group_(group),
        p_(p),
        saveOptions_(p->options),
        saveOwner_(p->owner),
        saveTopView_(TView::TheTopView),
        saveCurrent_(group->current) {
    TView::getCommands(saveCommands_);
    TView::TheTopView = p;
    p->options &= ~ofSelectable;
    p->setState(sfModal, true);
    if (!saveOwner_) group->insert(p);
    // Selected, so a modal window is active and the views behind it are not.
    group->setCurrent(p, TView::normalSelect);
  }
  // Takes the view out again (when the loop put it in) and gives the focus
  // back. Like any handler this may fail, so it runs after the loop, not in
  // the destructor.
  void end() {
    if (!saveOwner_) group_->remove(p_);
    if (group_->hasSubview(saveCurrent_)) group_->setCurrent(saveCurrent_, TView::normalSelect);
    else group_->resetCurrent();
  }
  // Also while an exception passes: only the loop's own state is put back,
  // and nothing runs that could wait for input again.
  ~ModalScope() {
    p_->setState(sfModal, false);
    p_->options = saveOptions_;
    TView::TheTopView = saveTopView_;
    TView::setCommands(saveCommands_);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  TGroup* group_;
  TView* p_;
  ushort saveOptions_;
  TGroup* saveOwner_;
  TView* saveTopView_;
  TView* saveCurrent_;
  TCommandSet saveCommands_;
};

}  // namespace

namespace {

// True when v is `ancestor` or lies inside it.
bool within(const TView* v, const TView* ancestor) {
  for (; v; v = v->owner)
    if (v == ancestor) return true;
  return false;
}

// The group a new modal view must run in so that it is seen and has the
// focus: a group behind the running modal view (the desktop behind a dialog
// the application runs) hands it to its nearest owner that holds that modal
// view, where it comes in front of it. Its origin is moved so that it keeps
// its place on the screen.
TGroup* frontGroupFor(TGroup* group, TView* p) {
  const TView* running = TView::TheTopView;
  if (p->owner || !running || within(running, group) || within(group, running)) return group;
  TGroup* g = group;
  TPoint offset{0, 0};
  while (g->owner && !within(running, g)) {
    offset += g->origin;
    g = g->owner;
  }
  if (!within(running, g)) return group;
  p->origin += offset;
  return g;
}

}  // namespace

ushort TGroup::execView(TView* p) {
  if (!p) return cmCancel;
  TGroup* group = frontGroupFor(this, p);
  ModalScope scope(group, p);
  ushort result = cmCancel;
  try {
    result = p->execute();
  } catch (const std::exception&) {
    // An error the program shows and goes on from: the focus goes back as
    // after any loop, or no view would take keys any more. (A stop that is
    // not an error leaves everything as it is.)
    scope.end();
    throw;
  }
  scope.end();
  return result;
}

ushort TGroup::execute() {
  do {
    endState = 0;
    do {
      TEvent e;
      getEvent(e);
      handleEvent(e);
      if (e.what != evNothing) eventError(e);
    } while (endState == 0);
  } while (!valid(endState));
  return endState;
}

void TGroup::endModal(ushort command) {
  if (state & sfModal) endState = command;
  else TView::endModal(command);
}

void TGroup::eventError(TEvent& event) {
  if (owner) owner->eventError(event);
}

// ---- subviews ----

TView* TGroup::first() { return last ? last->next : nullptr; }

void TGroup::insert(TView* p) { insertBefore(p, first()); }

void TGroup::insertBefore(TView* p, TView* target) {
  if (!p || p->owner || (target && target->owner != this)) return;
  if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
  if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
  const ushort saveState = p->state;
  p->hide();
  insertView(p, target);
  if (saveState & sfVisible) p->show();
  if (state & sfActive) p->setState(sfActive, true);
}

void TGroup::insertView(TView* p, TView* target) {
  p->owner = this;
  if (target) {
    TView* before = target->prev();
    p->next = before->next;
    before->next = p;
  } else {
    if (!last) {
      p->next = p;
    } else {
      p->next = last->next;
      last->next = p;
    }
    last = p;
  }
}

void TGroup::remove(TView* p) {
  if (!p || p->owner != this) return;
  const ushort saveState = p->state;
  p->hide();
  removeView(p);
  p->owner = nullptr;
  p->next = nullptr;
  if (saveState & sfVisible) p->state |= sfVisible;
}

void TGroup::removeView(TView* p) {
  if (!last || !p) return;
  TView* s = last;
  while (s->next != p) {
    s = s->next;
    if (s == last) return;  // not ours
  }
  if (p == last && p->next == p) {
    last = nullptr;
  } else {
    s->next = p->next;
    if (p == last) last = s;
  }
  if (current == p) current = nullptr;
}

bool TGroup::hasSubview(const TView* p) {
  for (TView* v = first(); v; v = v->nextView())
    if (v == p) return true;
  return false;
}

void TGroup::snapshot(TViewSnapshot& views) {
  for (TView* v = first(); v; v = v->nextView()) views.push_back(v);
}

TView* TGroup::at(int index) {
  TView* p = last;
  while (p && index-- > 0) p = p->next;
  return p;
}

int TGroup::indexOf(TView* p) {
  if (!last) return 0;
  int index = 0;
  TView* v = last;
  do {
    v = v->next;
    ++index;
    if (v == p) return index;
  } while (v != last);
  return 0;
}

TView* TGroup::firstMatch(ushort aState, ushort aOptions) {
  if (!last) return nullptr;
  TView* p = last;
  do {
    if ((p->state & aState) == aState && (p->options & aOptions) == aOptions) return p;
    p = p->next;
  } while (p != last);
  return nullptr;
}

void TGroup::forEach(void (*func)(TView*, void*), void* args) {
  forEach([func, args](TView* p) { func(p, args); });
}

void TGroup::forEach(const std::function<void(TView*)>& func) {
  // A handler may remove or destroy views while we go; skip those.
  TViewSnapshot views;
  snapshot(views);
  for (TView* p : views)
    if (hasSubview(p)) func(p);
}

TView* TGroup::firstThat(bool (*func)(TView*, void*), void* args) {
  return firstThat([func, args](TView* p) { return func(p, args); });
}

TView* TGroup::firstThat(const std::function<bool(TView*)>& func) {
  for (TView* p = first(); p; p = p->nextView())
    if (func(p)) return p;
  return nullptr;
}

// ---- focus ----

void TGroup::resetCurrent() { setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect); }

void TGroup::setCurrent(TView* p, selectMode mode) {
  if (current == p) return;
  TGroupLock drawing(*this);
  if (current && (state & sfFocused)) current->setState(sfFocused, false);
  if (mode != enterSelect && current) current->setState(sfSelected, false);
  if (mode != leaveSelect && p) p->setState(sfSelected, true);
  if (p && (state & sfFocused)) p->setState(sfFocused, true);
  current = p;
  drawing.unlock();
}

TView* TGroup::findNext(bool forwards) {
  if (!current) return nullptr;
  TView* p = current;
  do {
    p = forwards ? p->next : p->prev();
  } while (!((p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable)) && p != current);
  return p != current ? p : nullptr;
}

void TGroup::selectNext(bool forwards) {
  if (TView* p = findNext(forwards)) p->select();
}

bool TGroup::focusNext(bool forwards) {
  TView* p = findNext(forwards);
  return p ? p->focus() : true;
}

// ---- drawing ----

void TGroup::draw() {
  // Back to front; each view is clipped by those in front of it anyway.
  TViewSnapshot views;
  snapshot(views);
  for (auto it = views.end(); it != views.begin();) (*--it)->drawView();
}

void TGroup::redraw() { draw(); }

void TGroup::redrawRect(const TRect& r) {
  if (!exposed()) return;
  const TRect saved = clip;
  TRect area = r;
  area.intersect(clip);
  if (area.isEmpty()) return;
  clip = area;
  TViewSnapshot views;
  snapshot(views);
  for (auto it = views.end(); it != views.begin();) {
    TView* p = *--it;
    TRect b = p->getBounds();
    if (p->state & sfShadow) b.b += shadowSize;
    b.intersect(area);
    if (!b.isEmpty()) p->drawView();
  }
  clip = saved;
}

void TGroup::lock() { ++lockFlag; }

void TGroup::unlock() {
  if (lockFlag != 0 && --lockFlag == 0) drawView();
}

void TGroup::resetCursor() {
  if (current) current->resetCursor();
}

void TGroup::changeBounds(const TRect& bounds) {
  const TPoint d{(bounds.b.x - bounds.a.x) - size.x, (bounds.b.y - bounds.a.y) - size.y};
  if (d.x == 0 && d.y == 0) {
    setBounds(bounds);
    drawView();
    return;
  }
  setBounds(bounds);
  clip = getExtent();
  TGroupLock drawing(*this);
  forEach([d](TView* p) {
    TRect r;
    p->calcBounds(r, d);
    p->changeBounds(r);
  });
  drawing.unlock();
}

// ---- data ----

ushort TGroup::dataSize() {
  ushort n = 0;
  forEach([&n](TView* p) { n = static_cast<ushort>(n + p->dataSize()); });
  return n;
}

// Subviews' records follow each other in insertion order (last() first).
void TGroup::getData(void* rec) {
  auto* bytes = static_cast<char*>(rec);
  if (!last) return;
  TView* p = last;
  do {
    p->getData(bytes);
    bytes += p->dataSize();
    p = p->prev();
  } while (p != last);
}

void TGroup::setData(void* rec) {
  auto* bytes = static_cast<char*>(rec);
  if (!last) return;
  TView* p = last;
  do {
    p->setData(bytes);
    bytes += p->dataSize();
    p = p->prev();
  } while (p != last);
}

const codec::CodePage& TGroup::textPage() const { return textPage_ != nullptr ? *textPage_ : TView::textPage(); }

ushort TGroup::getHelpCtx() {
  ushort h = hcNoContext;
  if (current) h = current->getHelpCtx();
  if (h == hcNoContext) h = TView::getHelpCtx();
  return h;
}

// ---- events ----

void TGroup::dispatch(TView* p, TEvent& event) {
  if (!p) return;
  if ((p->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents))) return;
  if (phase == phPreProcess && !(p->options & ofPreProcess)) return;
  if (phase == phPostProcess && !(p->options & ofPostProcess)) return;
  if (event.what & p->eventMask) p->handleEvent(event);
}

void TGroup::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what & focusedEvents) {
    phase = phPreProcess;
    forEach([&](TView* p) { dispatch(p, event); });
    phase = phFocused;
    dispatch(current, event);
    phase = phPostProcess;
    forEach([&](TView* p) { dispatch(p, event); });
    phase = phFocused;
  } else {
    phase = phFocused;
    if (event.what & positionalEvents) {
      dispatch(firstThat([&](TView* p) { return p->containsMouse(event); }), event);
    } else {
      forEach([&](TView* p) { dispatch(p, event); });
    }
  }
}

void TGroup::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    TGroupLock drawing(*this);
    forEach([&](TView* p) { p->setState(aState, enable); });
    drawing.unlock();
  }
  if ((aState & sfFocused) && current) current->setState(sfFocused, enable);
  if (aState & sfExposed) {
    forEach([&](TView* p) {
      if (p->state & sfVisible) p->setState(sfExposed, enable);
    });
  }
}

bool TGroup::valid(ushort command) {
  if (command == cmReleasedFocus) {
    if (current && (current->options & ofValidate)) return current->valid(command);
    return true;
  }
  return firstThat([command](TView* p) { return !p->valid(command); }) == nullptr;
}
