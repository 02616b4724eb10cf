/*
 * Drives list viewers inside a dialog with keys, mouse and scroll bars, then checks the focused
 * item, the top item and the cells drawn. The fixture's build() assembles the dialog and keeps
 * pointers to its parts, so a test can act on the screen and look at the views directly. Screen
 * checks use screen coordinates, where a row is one more than in the dialog. Changes made by
 * calling a view directly are settled before the screen is read.
 */
#include "tv/list_viewer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "controls_app.h"
#include "tv/dialog.h"
#include "tv/window.h"

namespace {

class TNumberList : public TListViewer {
 public:
  using TListViewer::TListViewer;
  // dest must have room for maxLen + 1 bytes, since the terminator goes to dest[maxLen]. strncpy
  // alone would leave a text of maxLen or more characters unterminated.
  void getText(char* dest, int item, int maxLen) override {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Item %d", item);
    std::strncpy(dest, buf, static_cast<size_t>(maxLen));
    dest[maxLen] = '\0';
  }
};

// Remembers which list announced a choice.
class TListener : public TView {
 public:
  TListener() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
  void handleEvent(TEvent& e) override {
    if (e.what == evBroadcast && e.message.command == cmListItemSelected) {
      // The announcing list sends its own address, which lets a test tell which list it was.
      from = e.message.infoPtr;
      ++count;
    }
  }
  void* from = nullptr;
  int count = 0;
};

// A list of 20 rows x 5 at screen (2, 3) with a vertical scroll bar at
// column 22, in a dialog at the screen's top left.
class ListViewerTest : public ControlsTest {
 protected:
  TNumberList* build(int items, int columns = 1) {
    auto* d = new TDialog(TRect(0, 0, 40, 14), "L");
    vsb = new TScrollBar(TRect(22, 2, 23, 7));
    hsb = new TScrollBar(TRect(2, 7, 22, 8));
    d->insert(vsb);
    d->insert(hsb);
    // The list is given both bars when it is constructed, so they have to exist before it.
    list = new TNumberList(TRect(2, 2, 22, 7), static_cast<ushort>(columns), hsb, vsb);
    list->setRange(items);
    d->insert(list);
    listener = new TListener;
    d->insert(listener);
    d->selectNext(false);
    open(d);
    return list;
  }
  TScrollBar* vsb = nullptr;
  TScrollBar* hsb = nullptr;
  TNumberList* list = nullptr;
  TListener* listener = nullptr;
};

TEST_F(ListViewerTest, DrawsTheFocusedItemInItsColourAndEmptyListsSayEmpty) {
  build(3);
  EXPECT_EQ(cells(2, 3, 8), " Item 0 ");
  EXPECT_EQ(h.attrAt(2, 3), 0x2F);
  EXPECT_EQ(h.attrAt(2, 4), 0x30);
  // Items 0 to 2 fill rows 3 to 5, so row 6 stays blank.
  EXPECT_EQ(cells(2, 6, 8), "        ");
  list->setRange(0);
  h.settle();
  EXPECT_EQ(cells(2, 3, 9), " <empty> ");
  EXPECT_EQ(h.attrAt(3, 3), 0x30);
}

TEST_F(ListViewerTest, KeysMoveTheFocusAndScroll) {
  build(20);
  struct Case {
    ushort key;
    int focused;
    int top;
  };
  // The cases form a chain, each starting where the one before ended. With 5 rows, End goes to the
  // last visible item and Down from there scrolls: 4 becomes 5 and the top becomes 1. PgDn then
  // takes 1 to 6, and the top follows to 2 so that 6 is on the last row.
  const Case cases[] = {
      {kbDown, 1, 0},       {kbEnd, 4, 0},    {kbDown, 5, 1},   {kbHome, 1, 1},     {kbPgDn, 6, 2},
      {kbCtrlPgDn, 19, 15}, {kbDown, 19, 15}, {kbPgUp, 14, 14}, {kbCtrlPgUp, 0, 0}, {kbUp, 0, 0},
  };
  for (const Case& c : cases) {
    h.press(c.key);
    EXPECT_EQ(list->focused, c.focused) << std::hex << c.key;
    EXPECT_EQ(list->topItem, c.top) << std::hex << c.key;
  }
  h.press(kbCtrlPgDn);
  EXPECT_EQ(vsb->value, 19);
  EXPECT_EQ(cells(2, 7, 9), " Item 19 ");
}

TEST_F(ListViewerTest, SeveralColumnsAreDividedAndRightMovesAColumn) {
  build(12, 2);
  EXPECT_EQ(h.charAt(11, 3), 0xB3);
  EXPECT_EQ(h.attrAt(11, 3), 0x31);
  // Items run down a column before the next one starts, so with 5 rows the second column begins
  // with item 5. Right therefore adds 5 to the focused item.
  EXPECT_EQ(cells(12, 3, 8), " Item 5 ");
  h.press(kbRight);
  EXPECT_EQ(list->focused, 5);
  h.press(kbRight);  // past the page: the columns move on
  EXPECT_EQ(list->focused, 10);
  EXPECT_EQ(list->topItem, 5);
  h.click(14, 4);  // second column, second row
  // The page now starts at item 5, so the second column starts at 10 and its second row is 11.
  EXPECT_EQ(list->focused, 11);
}

TEST_F(ListViewerTest, ClicksFocusAndDoubleClicksOrSpaceSelect) {
  build(8);
  h.click(5, 5);
  EXPECT_EQ(list->focused, 2);
  EXPECT_EQ(listener->count, 0);
  // Lets time pass, so that the earlier click is not taken as part of the double click.
  h.advance(std::chrono::seconds(1));
  h.doubleClick(5, 4);
  EXPECT_EQ(list->focused, 1);
  EXPECT_EQ(listener->count, 1);
  EXPECT_EQ(listener->from, list);
  h.press(kbSpace);
  EXPECT_EQ(listener->count, 2);
}

TEST_F(ListViewerTest, DraggingPastTheBottomScrollsTheList) {
  build(20);
  h.drag(5, 3, 5, 12);  // five moves inside, five below
  // The rows inside lead to item 4, and each of the five moves below the list goes one item
  // further: 4 + 5 = 9. The top is then 9 - 4 = 5.
  EXPECT_EQ(list->focused, 9);
  EXPECT_EQ(list->topItem, 5);
  EXPECT_EQ(cells(2, 7, 8), " Item 9 ");
}

TEST_F(ListViewerTest, TheScrollBarsMoveTheFocusAndTheText) {
  build(20);
  h.click(22, 7);  // the down arrow
  EXPECT_EQ(list->focused, 1);
  // The range has to be set first, so that the value 2 is within it. The text then moves two
  // characters to the left, and "Item 0" shows as "em 0" after the leading blank.
  hsb->setParams(0, 0, 10, 5, 1);
  hsb->setValue(2);
  h.settle();
  EXPECT_EQ(cells(2, 3, 8), " em 0   ");
}

TEST_F(ListViewerTest, AModelessDialogKeepsItsFocusWhenItIsActivatedAgain) {
  auto* d = new TDialog(TRect(0, 0, 40, 14), "M");
  auto* sb = new TScrollBar(TRect(22, 2, 23, 7));
  d->insert(sb);
  auto* l = new TNumberList(TRect(2, 2, 22, 7), 1, nullptr, sb);
  l->setRange(20);
  d->insert(l);
  // A second list that could take the focus, so the test can tell whether the first one gets it
  // back.
  auto* other = new TNumberList(TRect(2, 8, 22, 10), 1, nullptr, nullptr);
  d->insert(other);
  d->selectNext(false);
  open(d);
  ASSERT_TRUE(l->getState(sfFocused));
  auto* w = open(new TWindow(TRect(30, 5, 60, 15), "Front", wnNoNumber));
  EXPECT_FALSE(d->getState(sfActive));
  EXPECT_EQ(h.charAt(22, 3), 0x1E);  // the bar stays
  EXPECT_EQ(h.attrAt(2, 3), 0x3E);   // the focused item in the selected colour
  EXPECT_EQ(h.attrAt(2, 4), 0x30);
  // Removing the front window makes the dialog active again. The pointer must not be used after
  // this.
  TObject::destroy(w);
  h.settle();
  EXPECT_TRUE(d->getState(sfActive));
  EXPECT_TRUE(l->getState(sfFocused));
  EXPECT_EQ(h.attrAt(2, 3), 0x2F);
}

TEST_F(ListViewerTest, TheWheelMovesTheFocus) {
  build(20);
  // The three steps count from the focused item 0, not from the row under the pointer.
  h.wheel(5, 4, 3);
  EXPECT_EQ(list->focused, 3);
  h.wheel(5, 4, -1);
  EXPECT_EQ(list->focused, 2);
}

}  // namespace

namespace {

// Without colours the focused and selected items are told apart by markers.
TEST(MonochromeListViewerTest, MarksTheFocusedItemAndTheSelectedOnes) {
  // The last argument turns colours off, which makes the list draw its markers.
  UiHarness h([] { return new TControlsApp; }, 80, 25, false);
  auto* d = new TDialog(TRect(0, 0, 40, 14), "L");
  auto* list = new TNumberList(TRect(2, 2, 22, 7), 1, nullptr, nullptr);
  list->setRange(5);
  d->insert(list);
  d->selectNext(false);
  TProgram::deskTop->insert(d);
  h.settle();
  // The markers take the first and last of the list's 20 cells, columns 2 and 21.
  EXPECT_EQ(h.charAt(2, 3), 0xAF);   // »
  EXPECT_EQ(h.charAt(21, 3), 0xAE);  // « in the last cell
  EXPECT_EQ(h.charAt(2, 4), ' ');
  auto* front = new TWindow(TRect(30, 5, 60, 15), "Front", wnNoNumber);
  TProgram::deskTop->insert(front);
  h.settle();
  EXPECT_EQ(h.charAt(2, 3), 0x1A);  // → while the dialog is inactive
}

}  // namespace
