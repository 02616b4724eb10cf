// The pick list's words and its place in the stream registry, without a
// screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sorted_string_collection.h"
#include "core/vkstrings.h"
#include "screen_fixture.h"
#include "tv/scroll_bar.h"
#include "tv/streams.h"
#include "views/pick_list.h"

namespace {

TEST(PickListTest, WordsAreShownInLowerCaseAndKeepTheirStoredCase) {
  TPickList list(TRect(0, 0, 14, 10), nullptr, nullptr);
  auto* words = new TSortedStringCollection(3, 0);
  words->insertString(VKStrings::newCopy("Paris"));
  words->insertString(VKStrings::newCopy("O'NEIL"));
  list.newList(words);
  char text[32];
  list.getText(text, 0, 31);
  EXPECT_STREQ(text, "o'neil");
  list.getText(text, 1, 31);
  EXPECT_STREQ(text, "paris");
  list.focusItem(1);
  EXPECT_STREQ(list.focusedWord(), "Paris");
  list.getText(text, 2, 31);
  EXPECT_STREQ(text, "") << "no item there";
  list.newList(nullptr);
  EXPECT_EQ(list.focusedWord(), nullptr);
}

TEST(PickListTest, BothClassesAreRegisteredForStreams) {
  for (const char* name : {TPickList::name, TPickListDialog::name}) {
    const TStreamableClass* cls = pstreamRegistry::lookup(name);
    ASSERT_NE(cls, nullptr) << name;
    std::unique_ptr<TStreamable> made(cls->build());
    EXPECT_STREQ(made->streamableName(), name);
    if (auto* view = dynamic_cast<TView*>(made.get())) {
      made.release();
      TObject::destroy(view);
    }
  }
}

// Sorted as they are shown, in small letters: "apple" before "Zoo". Words
// that differ only in case keep a fixed order, capitals first.
TEST(PickListTest, WordsAreSortedAsTheListShowsThem) {
  TPickListWords words(6, 0);
  words.duplicates = true;
  for (const char* w : {"Zoo", "apple", "Apple", "banana", "O'Neil", "oak"}) words.insertString(VKStrings::newCopy(w));
  std::vector<std::string> order;
  for (int i = 0; i < words.getCount(); ++i) order.emplace_back(static_cast<const char*>(words.at(i)));
  EXPECT_EQ(order, (std::vector<std::string>{"Apple", "apple", "banana", "O'Neil", "oak", "Zoo"}));
}

// The dialog at desktop (0, 0): the list's cells are screen columns 2 to 15
// of rows 4 on, its text one cell in.
class PickListScreen : public ScreenFixture {};

TEST_F(PickListScreen, TheLongestWordScrollsIntoViewToItsLastLetter) {
  auto* words = new TPickListWords(2, 0);
  words->insertString(VKStrings::newCopy("go"));
  words->insertString(VKStrings::newCopy("extraordinarily"));
  auto* dialog = new TPickListDialog("Words", words, words->maxLength, nullptr);
  app->deskTop->insert(dialog);
  dialog->moveTo(0, 0);
  TScrollBar* across = dialog->pickList->hScrollBar;
  across->setValue(across->maxVal);
  EXPECT_EQ(cells(3, 4, 13), "traordinarily");
  across->setValue(across->maxVal - 1);
  EXPECT_EQ(cells(3, 4, 13), "xtraordinaril") << "one step back hides the last letter";
}

}  // namespace
