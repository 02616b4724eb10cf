// The wrong answers of a marking and the list that shows them.
#include "views/part_collection.h"

#include <gtest/gtest.h>

#include "book/answer_ref.h"
#include "views/part_list.h"

namespace {

// Question and slot count from 0 but are shown from 1: q 1, a 2 in style 3 reads "2.3", while q 4
// in style 0 reads just "5", without the slot. The tests hand each new ref to a collection and do
// not free it themselves.
AnswerRef* refOf(uint16_t q, uint16_t a, uint16_t answerStyle) { return new AnswerRef{q, a, 3, answerStyle}; }

TEST(PartCollectionTest, KeepsAnswersInQuestionOrderThenSlotOrder) {
  TPartCollection parts(10, 10);
  parts.insert(refOf(4, 0, 0));
  parts.insert(refOf(1, 2, 3));
  parts.insert(refOf(1, 0, 3));
  // Compared as text, "13" would come before "5"; question 12 has to land last.
  parts.insert(refOf(12, 0, 0));
  ASSERT_EQ(parts.getCount(), 4);
  EXPECT_EQ(parts.ref(0)->text(), "2.1");
  EXPECT_EQ(parts.ref(1)->text(), "2.3");
  EXPECT_EQ(parts.ref(2)->text(), "5");
  EXPECT_EQ(parts.ref(3)->text(), "13") << "numbers, not texts, are compared";
}

TEST(PartCollectionTest, ItemsAreNotStored) {
  TPartCollection parts(10, 10);
  parts.insert(refOf(0, 0, 0));
  std::stringbuf out;
  opstream os(&out);
  parts.write(os);
  std::stringbuf in(out.str());
  ipstream is(&in);
  TPartCollection back(10, 10);
  back.read(is);
  // The count survives the stream but the answer does not, so a list read back has an empty slot
  // that must not be used as an answer.
  ASSERT_EQ(back.getCount(), 1);
  EXPECT_EQ(back.at(0), nullptr);
}

TEST(PartListTest, ShowsEachAnswerByItsNumberWithoutOwningTheList) {
  TPartCollection parts(10, 10);
  parts.insert(refOf(2, 1, 3));
  parts.insert(refOf(0, 0, 0));
  {
    // The inner block destroys the list first, so the count checked after it shows that the
    // collection outlives its viewer.
    TPartList list(TRect(0, 0, 20, 3), 3, nullptr);
    list.showParts(&parts);
    char text[16];
    list.getText(text, 0, 15);
    EXPECT_STREQ(text, "1");
    list.getText(text, 1, 15);
    EXPECT_STREQ(text, "3.2");
    list.getText(text, 2, 15);
    EXPECT_STREQ(text, "") << "outside the list";
    EXPECT_STREQ(list.emptyText(), "-");
  }
  EXPECT_EQ(parts.getCount(), 2) << "the list left the collection alone";
}

}  // namespace
