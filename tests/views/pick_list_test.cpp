// The pick list's words and its place in the stream registry, without a
// screen.
#include <gtest/gtest.h>

#include <memory>

#include "core/sorted_string_collection.h"
#include "core/vkstrings.h"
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

}  // namespace
