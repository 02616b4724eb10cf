// The extended list box: empty text, double click, the horizontal scroll
// bar and the focus broadcast.
#include <vector>

#include "gap_fill_app_fixture.h"
#include "tv/collections.h"
#include "tv/dialog.h"
#include "tv/new_str.h"
#include "views/list_box_ext.h"

namespace {

// The lists sit at (2, 2) in a dialog at (10, 2) on the desktop, which
// starts on screen row 1; items are drawn one cell in.
constexpr int kFirstCellX = 10 + 2 + 1;
constexpr int kFirstRowY = 1 + 2 + 2;

class TWrongAnswers : public TListBoxExt {
 public:
  using TListBoxExt::TListBoxExt;
  const char* emptyText() override { return "-"; }
};

// A dialog that records what its list tells it.
class TListOwner : public TDialog {
 public:
  TListOwner() : TDialog(TRect(10, 2, 50, 14), "List") {}
  void handleEvent(TEvent& e) override {
    if (e.what == evBroadcast && e.message.command == cmListItemFocused) focusNotes.push_back(e.message.infoPtr);
    if (e.what == evBroadcast && e.message.command == cmListItemSelected) selections.push_back(e.message.infoPtr);
    TDialog::handleEvent(e);
  }
  std::vector<void*> focusNotes, selections;
};

class ListBoxExtTest : public GapFillAppTest {
 protected:
  TListBoxExt* open(TListBoxExt* list, bool withItems) {
    owner = new TListOwner;
    owner->insert(list);
    if (withItems) {
      auto* items = new TStringCollection(5, 5);
      for (const char* s : {"alpha", "bravo", "charlie-delta-echo-foxtrot"}) items->insert(newStr(s));
      list->newList(items);
    } else {
      list->newList(new TStringCollection(5, 5));
    }
    desk().insert(owner);
    h.settle();
    return list;
  }
  TListOwner* owner = nullptr;
};

TEST_F(ListBoxExtTest, AnEmptyListShowsItsEmptyText) {
  TListBoxExt* list = open(new TListBoxExt(TRect(2, 2, 20, 6), 1, nullptr, nullptr), false);
  EXPECT_TRUE(h.contains("<empty>"));
  EXPECT_STREQ(list->streamableName(), "TListBox");  // streamed as the framework's list box
  open(new TWrongAnswers(TRect(2, 2, 20, 6), 1, nullptr, nullptr), false);
  EXPECT_EQ(h.charAt(kFirstCellX, kFirstRowY), '-');
}

TEST_F(ListBoxExtTest, DoubleClickSelectsTheFocusedItemAndDoesNothingOnAnEmptyList) {
  TListBoxExt* list = open(new TListBoxExt(TRect(2, 2, 20, 6), 1, nullptr, nullptr), true);
  h.doubleClick(kFirstCellX + 1, kFirstRowY + 1);  // the second row
  EXPECT_EQ(list->focused, 1);
  EXPECT_EQ(owner->selections, std::vector<void*>{list});

  TListBoxExt* empty = open(new TListBoxExt(TRect(2, 2, 20, 6), 1, nullptr, nullptr), false);
  h.doubleClick(kFirstCellX + 1, kFirstRowY);
  EXPECT_TRUE(owner->selections.empty());
  EXPECT_EQ(empty->range, 0);
}

// Enter chooses the focused entry before the dialog's default button could
// take the key; in an empty list it is left to the dialog.
TEST_F(ListBoxExtTest, EnterSelectsTheFocusedItemAndIsLeftToTheDialogInAnEmptyList) {
  struct TDefaultCounter : public TView {
    TDefaultCounter() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmDefault) ++presses;
    }
    int presses = 0;
  };
  TListBoxExt* list = open(new TListBoxExt(TRect(2, 2, 20, 6), 1, nullptr, nullptr), true);
  auto* defaults = new TDefaultCounter;
  owner->insert(defaults);
  list->select();
  h.press(kbDown);
  h.press(kbEnter);
  EXPECT_EQ(owner->selections, std::vector<void*>{list});
  EXPECT_EQ(list->focused, 1);
  EXPECT_EQ(defaults->presses, 0);

  TListBoxExt* empty = open(new TListBoxExt(TRect(2, 2, 20, 6), 1, nullptr, nullptr), false);
  auto* emptyDefaults = new TDefaultCounter;
  owner->insert(emptyDefaults);
  empty->select();
  h.press(kbEnter);
  EXPECT_TRUE(owner->selections.empty());
  EXPECT_EQ(emptyDefaults->presses, 1);
}

TEST_F(ListBoxExtTest, LeftAndRightScrollAOneColumnListSideways) {
  auto* bar = new TScrollBar(TRect(2, 6, 20, 7));
  bar->setRange(0, 20);
  TListBoxExt* list = open(new TListBoxExt(TRect(2, 2, 20, 6), 1, bar, nullptr), true);
  owner->insert(bar);
  EXPECT_EQ(list->hScrollBar, bar);
  EXPECT_EQ(bar->pgStep, 18);
  EXPECT_EQ(bar->arStep, 1);
  list->select();
  h.press(kbRight);
  h.press(kbRight);
  EXPECT_EQ(bar->value, 2);
  EXPECT_TRUE(h.contains("pha"));  // "alpha" shifted by two
  h.press(kbLeft);
  EXPECT_EQ(bar->value, 1);
}

TEST_F(ListBoxExtTest, MovingTheFocusIsBroadcastOnlyWhenAskedFor) {
  TListBoxExt* quiet = open(new TListBoxExt(TRect(2, 2, 20, 6), 1, nullptr, nullptr, 0), true);
  quiet->select();
  h.press(kbDown);
  EXPECT_TRUE(owner->focusNotes.empty());
  TListBoxExt* telling = open(new TListBoxExt(TRect(2, 2, 20, 6), 1, nullptr, nullptr, 1), true);
  telling->select();
  h.settle();
  owner->focusNotes.clear();
  h.press(kbDown);
  EXPECT_EQ(owner->focusNotes, std::vector<void*>{telling});
}

}  // namespace
