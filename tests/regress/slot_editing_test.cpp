// Typing into a slot while the buffer holds a selection that reaches past
// the slot (Shift with Ctrl+PgDn, or a drag, makes one): the character goes
// into the slot and nothing around it is replaced. Once, the fillers and
// the rest of the question were replaced and the next character aborted
// the program.
#include <gtest/gtest.h>

#include "exercise/question_helpers.h"
#include "text/edbuf.h"

namespace {

TEST(SlotEditing, TypingOverASelectionPastTheSlotOnlyAddsTheCharacter) {
  auto q = qtest::looseQuestion("He _ here.", 8);
  const std::string before = qtest::textOf(*q);
  qtest::typeText(*q, "ab");
  TCWEditBuffer& buffer = *q->textBuffer;
  buffer.setSelect(buffer.curPtr, buffer.bufLen, true);  // to the end of the question
  qtest::typeText(*q, "c-");
  EXPECT_EQ(qtest::typedOf(*q, 0), "abc-");
  EXPECT_EQ(qtest::textOf(*q).size(), before.size()) << "the fillers shrink as the typed text grows";
  qtest::typeText(*q, "defgh");
  EXPECT_EQ(qtest::typedOf(*q, 0), "abc-defgh");
  EXPECT_NE(qtest::textOf(*q).find(" here."), std::string::npos) << qtest::textOf(*q);
}

}  // namespace
