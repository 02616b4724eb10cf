/*
 * Checks how an answer reference is printed: indexes count from 0 and the text from 1, so 65535
 * must give 65536 without wrapping to 0.
 */
#include "book/answer_ref.h"

#include <gtest/gtest.h>

namespace {

TEST(AnswerRef, TextNamesTheQuestionAndTheSlotOnlyWhenThereAreSeveral) {
  EXPECT_EQ((AnswerRef{2, 0, 3, 0}).text(), "3");
  EXPECT_EQ((AnswerRef{2, 1, 3, 3}).text(), "3.2");
  EXPECT_EQ((AnswerRef{0, 0, 3, 3}).text(), "1.1");
  EXPECT_EQ((AnswerRef{65535, 65535, 3, 3}).text(), "65536.65536");
}

TEST(AnswerRef, AllZeroMeansNoAnswer) {
  EXPECT_TRUE(AnswerRef{}.isNone());
  EXPECT_FALSE((AnswerRef{0, 0, 3, 0}).isNone());
}

}  // namespace
