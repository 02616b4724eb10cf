// Event routing and focus inside groups, without a screen.
#include "tv/group.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tv/event.h"

namespace {

// Its own event class bit. A view receives it only when the bit is set in its eventMask, as the
// recorder named "deaf" shows by not hearing it.
constexpr ushort evTimer = 0x0400;

// Shared by all recorders, so the order of names is the order of delivery across views. It
// outlives a single test, which is why SetUp empties it.
std::vector<std::string> journal;

class TRecorder : public TView {
 public:
  // Passing opts replaces the default rather than adding to it: a recorder built with ofPreProcess
  // is not given ofSelectable here, and 0 adds no option at all.
  TRecorder(const TRect& r, std::string name, ushort opts = ofSelectable) : TView(r), name_(std::move(name)) {
    options |= opts;
    eventMask |= evBroadcast;
  }
  void handleEvent(TEvent& event) override {
    TView::handleEvent(event);
    // The name is logged after the base class has run and before the recorder clears anything. An
    // event the base class consumed leaves no entry, while one this recorder consumes still does.
    if (event.what != evNothing) journal.push_back(name_);
    if (event.what == evCommand && event.message.command == clearOn) clearEvent(event);
  }
  // Matches none of the commands sent in these tests, so a recorder lets events through until a
  // test sets another value.
  ushort clearOn = 0xFFFF;

 private:
  std::string name_;
};

class GroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    group.state |= sfSelected;  // as an owner of views is once the program runs
  }
  TGroup group{TRect(0, 0, 40, 20)};
};

TEST_F(GroupTest, FocusedEventsGoPreProcessThenCurrentThenPostProcess) {
  auto* post = new TRecorder(TRect(0, 0, 5, 5), "post", ofPostProcess);
  auto* focused = new TRecorder(TRect(0, 0, 5, 5), "focused");
  auto* pre = new TRecorder(TRect(0, 0, 5, 5), "pre", ofPreProcess);
  // Neither current nor marked for a phase, so the command must pass it by and its name must be
  // missing from the journal.
  auto* bystander = new TRecorder(TRect(0, 0, 5, 5), "bystander", 0);
  group.insert(post);
  group.insert(focused);
  group.insert(pre);
  group.insert(bystander);
  focused->select();
  ASSERT_EQ(group.current, focused);

  TEvent e = commandEvent(100);
  group.handleEvent(e);
  EXPECT_EQ(journal, (std::vector<std::string>{"pre", "focused", "post"}));
}

TEST_F(GroupTest, AViewThatClearsTheEventStopsTheLaterPhases) {
  auto* post = new TRecorder(TRect(0, 0, 5, 5), "post", ofPostProcess);
  auto* pre = new TRecorder(TRect(0, 0, 5, 5), "pre", ofPreProcess);
  group.insert(post);
  group.insert(pre);
  pre->clearOn = 100;
  TEvent e = commandEvent(100);
  group.handleEvent(e);
  EXPECT_EQ(journal, (std::vector<std::string>{"pre"}));
  EXPECT_EQ(e.what, evNothing);
  // Clearing leaves the address of the view that did it in infoPtr. message() hands that back, so
  // a sender learns who answered; the last check relies on this.
  EXPECT_EQ(e.message.infoPtr, pre);
  EXPECT_EQ(message(&group, evCommand, 100, nullptr), pre);
}

TEST_F(GroupTest, MouseGoesToTheTopmostViewUnderIt) {
  // The second corner is exclusive: back covers columns 0 to 19 and rows 0 to 9, front covers
  // columns 10 to 29 and rows 5 to 14. They overlap around (12, 6), and front wins because a view
  // inserted later lies in front.
  auto* back = new TRecorder(TRect(0, 0, 20, 10), "back", 0);
  auto* front = new TRecorder(TRect(10, 5, 30, 15), "front", 0);
  group.insert(back);
  group.insert(front);
  TEvent e;
  e.what = evMouseDown;
  e.mouse.where = TPoint{12, 6};  // both contain it
  group.handleEvent(e);
  // Set again before each call, since a handler may have turned the event into evNothing.
  e.what = evMouseDown;
  e.mouse.where = TPoint{2, 2};  // only the back one
  group.handleEvent(e);
  e.what = evMouseDown;
  e.mouse.where = TPoint{35, 18};  // neither
  group.handleEvent(e);
  front->hide();
  e.what = evMouseDown;
  e.mouse.where = TPoint{12, 6};  // hidden views do not take the mouse
  group.handleEvent(e);
  EXPECT_EQ(journal, (std::vector<std::string>{"front", "back", "back"}));
}

TEST_F(GroupTest, BroadcastsAndTimerEventsReachEveryViewThatListens) {
  auto* a = new TRecorder(TRect(0, 0, 5, 5), "a", 0);
  auto* b = new TRecorder(TRect(0, 0, 5, 5), "b", 0);
  auto* deaf = new TRecorder(TRect(0, 0, 5, 5), "deaf", 0);
  // Only a and b ask for the timer class. The walk goes from front to back, so b, inserted later,
  // is logged before a.
  a->eventMask |= evTimer;
  b->eventMask |= evTimer;
  group.insert(a);
  group.insert(b);
  group.insert(deaf);

  TEvent e;
  e.what = evTimer;
  e.message.command = 13000;
  group.handleEvent(e);
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));

  journal.clear();
  message(&group, evBroadcast, 500, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"deaf", "b", "a"}));
}

TEST_F(GroupTest, DisabledViewsGetNoFocusedOrMouseEventsButBroadcasts) {
  // ofPreProcess would bring the command to this view even without focus, and (1, 1) lies inside
  // it. The disabled state alone keeps both events away.
  auto* v = new TRecorder(TRect(0, 0, 5, 5), "v", ofPreProcess);
  group.insert(v);
  v->setState(sfDisabled, true);
  TEvent e = commandEvent(100);
  group.handleEvent(e);
  e.what = evMouseDown;
  e.mouse.where = TPoint{1, 1};
  group.handleEvent(e);
  EXPECT_TRUE(journal.empty());
  message(&group, evBroadcast, 500, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"v"}));
}

TEST_F(GroupTest, ABroadcastHandlerMayDestroyViews) {
  class TSelfDestroying : public TView {
   public:
    explicit TSelfDestroying(const TRect& r) : TView(r) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
      // The object is gone after this call, so the handler must return without touching a member.
      if (e.what == evBroadcast) TObject::destroy(this);
    }
  };
  group.insert(new TRecorder(TRect(0, 0, 5, 5), "kept", 0));
  // Both lie in front of "kept" and are visited first. The group must find its way on after two
  // views in a row vanish during their own call, or "kept" would never be logged.
  group.insert(new TSelfDestroying(TRect(0, 0, 5, 5)));
  group.insert(new TSelfDestroying(TRect(0, 0, 5, 5)));
  message(&group, evBroadcast, 500, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"kept"}));
  EXPECT_EQ(group.first(), group.last);  // only the recorder is left
}

TEST_F(GroupTest, SelectNextWalksTheSelectableViewsInInsertionOrder) {
  auto* a = new TRecorder(TRect(0, 0, 5, 5), "a");
  auto* b = new TRecorder(TRect(0, 0, 5, 5), "b");
  auto* skip = new TRecorder(TRect(0, 0, 5, 5), "skip", 0);
  auto* c = new TRecorder(TRect(0, 0, 5, 5), "c");
  group.insert(a);
  group.insert(b);
  group.insert(skip);
  group.insert(c);
  group.resetCurrent();
  EXPECT_EQ(group.current, a);  // the first inserted
  group.selectNext(false);
  EXPECT_EQ(group.current, b);
  group.selectNext(false);
  EXPECT_EQ(group.current, c);
  // Wraps round from the last selectable view to the first. "skip" was passed over on the way from
  // b to c.
  group.selectNext(false);
  EXPECT_EQ(group.current, a);
  group.selectNext(true);
  EXPECT_EQ(group.current, c);
  // Going backwards from c would now reach b. Being disabled it is passed over like a view that
  // cannot be selected, and a is next.
  b->setState(sfDisabled, true);
  group.selectNext(true);
  EXPECT_EQ(group.current, a);
  EXPECT_TRUE(a->getState(sfSelected));
  EXPECT_FALSE(c->getState(sfSelected));
}

TEST_F(GroupTest, FocusFollowsTheCurrentViewOfAFocusedGroup) {
  group.setState(sfFocused, true);
  auto* a = new TRecorder(TRect(0, 0, 5, 5), "a");
  auto* b = new TRecorder(TRect(0, 0, 5, 5), "b");
  group.insert(a);
  group.insert(b);
  a->select();
  EXPECT_TRUE(a->getState(sfFocused | sfSelected));
  // Selecting a in a focused group already sent broadcasts. They are dropped so that the count
  // below covers only the change from a to b: two broadcasts, each heard by two recorders.
  journal.clear();
  b->select();
  EXPECT_TRUE(b->getState(sfFocused | sfSelected));
  // Tests the raw bits, so either of the two still set on a fails the check.
  EXPECT_FALSE(a->state & (sfFocused | sfSelected));
  // Both heard the focus broadcasts: released by a, received by b.
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(GroupTest, TopSelectViewsComeToTheFrontWhenSelected) {
  auto* a = new TRecorder(TRect(0, 0, 5, 5), "a", ofSelectable | ofTopSelect);
  auto* b = new TRecorder(TRect(0, 0, 5, 5), "b", ofSelectable | ofTopSelect);
  auto* c = new TRecorder(TRect(0, 0, 5, 5), "c", ofSelectable | ofTopSelect);
  group.insert(a);
  group.insert(b);
  group.insert(c);
  // The order from the front was c, b, a and becomes a, c, b. indexOf counts from 1 at the front,
  // hence 2 for c and 3 for b.
  a->select();  // the one at the back
  EXPECT_EQ(group.first(), a);
  EXPECT_EQ(group.current, a);
  EXPECT_EQ(group.indexOf(c), 2);
  EXPECT_EQ(group.indexOf(b), 3);
  c->putInFrontOf(nullptr);  // to the back
  EXPECT_EQ(group.last, c);
  EXPECT_EQ(group.first(), a);
}

TEST_F(GroupTest, ValidAsksEverySubview) {
  // Refuses a single command, so the group's answer to cmQuit shows that one refusal outweighs the
  // recorder's consent, while cmClose still passes.
  class TRefuser : public TView {
   public:
    using TView::TView;
    bool valid(ushort c) override { return c != cmQuit; }
  };
  group.insert(new TRecorder(TRect(0, 0, 5, 5), "a"));
  group.insert(new TRefuser(TRect(0, 0, 5, 5)));
  EXPECT_TRUE(group.valid(cmClose));
  EXPECT_FALSE(group.valid(cmQuit));
}

TEST_F(GroupTest, RemoveUnlinksAndResetsCurrent) {
  auto* a = new TRecorder(TRect(0, 0, 5, 5), "a");
  auto* b = new TRecorder(TRect(0, 0, 5, 5), "b");
  group.insert(a);
  group.insert(b);
  b->select();
  // Removing only unlinks: the view lives on without an owner, and the test has to delete it. The
  // selection falls back to a, the one view left.
  group.remove(b);
  EXPECT_EQ(b->owner, nullptr);
  EXPECT_EQ(group.current, a);
  EXPECT_EQ(group.first(), a);
  delete b;
}

TEST_F(GroupTest, DataRecordsFollowTheInsertionOrder) {
  class TWord : public TView {
   public:
    explicit TWord(ushort v) : TView(TRect(0, 0, 1, 1)), value(v) {}
    // Two bytes per word. The recorder between them adds nothing, so the group's record is 4
    // bytes, with first at offset 0 and second at offset 2.
    ushort dataSize() override { return sizeof value; }
    void getData(void* rec) override { std::memcpy(rec, &value, sizeof value); }
    void setData(void* rec) override { std::memcpy(&value, rec, sizeof value); }
    ushort value;
  };
  auto* first = new TWord(1);
  auto* second = new TWord(2);
  group.insert(first);
  group.insert(new TRecorder(TRect(0, 0, 1, 1), "no data"));
  group.insert(second);
  EXPECT_EQ(group.dataSize(), 4);
  ushort rec[2] = {0, 0};
  group.getData(rec);
  EXPECT_EQ(rec[0], 1);
  EXPECT_EQ(rec[1], 2);
  // Must be as large as dataSize() reports, because each view copies its share from the buffer
  // without a length check.
  ushort changed[2] = {7, 8};
  group.setData(changed);
  EXPECT_EQ(first->value, 7);
  EXPECT_EQ(second->value, 8);
}

TEST(CommandSet, WindowCommandsAndHighCommands) {
  // The enabled commands are static state shared with other tests in the same program, so they are
  // kept here and put back at the end.
  TCommandSet saved;
  TView::getCommands(saved);
  // Lowered first, so that finding it raised below proves disableCommand did it.
  TView::commandSetChanged = false;
  TView::disableCommand(cmZoom);
  EXPECT_FALSE(TView::commandEnabled(cmZoom));
  EXPECT_TRUE(TView::commandSetChanged);
  TView::disableCommand(13000);  // above 255: cannot be disabled
  EXPECT_TRUE(TView::commandEnabled(13000));
  TView::enableCommand(cmZoom);
  EXPECT_TRUE(TView::commandEnabled(cmZoom));
  TView::setCommands(saved);
}

}  // namespace
