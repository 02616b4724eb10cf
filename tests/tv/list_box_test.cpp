/*
 * Tests a list box over a sorted string collection, both through newList() and through the
 * setData() and getData() record that carries the list pointer and the focused index. The box owns
 * its list: giving it another one frees the old, so the tests delete no list themselves.
 */
#include "tv/list_box.h"

#include <gtest/gtest.h>

#include "controls_app.h"
#include "tv/dialog.h"
#include "tv/new_str.h"

namespace {

TStringCollection* words(std::initializer_list<const char*> list) {
  auto* c = new TStringCollection(4, 4);
  for (const char* w : list) c->insert(newStr(w));
  return c;
}

class ListBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    auto* d = new TDialog(TRect(0, 0, 40, 12), "B");
    box = new TListBox(TRect(2, 2, 20, 6), 1, nullptr);
    d->insert(box);
    d->selectNext(false);
    open(d);
  }
  TListBox* box = nullptr;
};

TEST_F(ListBoxTest, ShowsItsCollectionSorted) {
  box->newList(words({"pear", "apple", "fig"}));
  h.settle();
  EXPECT_EQ(cells(2, 3, 7), " apple ");
  EXPECT_EQ(cells(2, 5, 7), " pear  ");
  char text[4];
  // Three characters and the terminator fill the buffer; item 7 does not exist and gives an empty
  // string.
  box->getText(text, 2, 3);
  EXPECT_STREQ(text, "pea");
  box->getText(text, 7, 3);
  EXPECT_STREQ(text, "");
}

TEST_F(ListBoxTest, DataIsTheListAndTheFocusedItem) {
  EXPECT_EQ(box->dataSize(), sizeof(TListBoxRec));
  TListBoxRec in{words({"a", "b", "c"}), 2};
  box->setData(&in);
  h.settle();
  EXPECT_EQ(box->focused, 2);
  EXPECT_EQ(box->range, 3);
  h.press(kbUp);
  TListBoxRec out{nullptr, 0};
  box->getData(&out);
  // The pointer itself comes back, not a copy of the list.
  EXPECT_EQ(out.items, in.items);
  EXPECT_EQ(out.selection, 1);
  box->setData(&out);  // the same list again: kept, not freed
  EXPECT_EQ(box->list(), in.items);
  box->newList(words({"x"}));  // the old one is freed
  EXPECT_EQ(box->range, 1);
}

}  // namespace
