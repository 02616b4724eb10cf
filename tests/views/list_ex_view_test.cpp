// Typing and the slot-editing keys of list exercise views, on a real Gap
// Fill exercise.
#include "views/list_ex_view.h"

#include <gtest/gtest.h>

#include "exercise/question_helpers.h"
#include "tv/keys.h"

namespace {

class TPlainView : public TListExView<GapFillListEx> {
 public:
  TPlainView(const TRect& bounds, GapFillListEx* ex) : TListExView(bounds, ex) { beginShowing(); }
};

class ListExViewTest : public ::testing::Test {
 protected:
  ListExViewTest() {
    auto anyChars = [](const char* text) { return new GapFillQstn(qtest::shapeOf(72), qtest::gapDataOf(text, {}), 1); };
    view =
        new TPlainView(TRect(0, 0, 40, 10),
                       qtest::exerciseOf<GapFillListEx>({anyChars("He _ to school."), anyChars("We _ it.")}).release());
  }
  ~ListExViewTest() override { TObject::destroy(view); }

  ushort press(ushort keyCode) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    view->handleEvent(e);
    return e.what;
  }
  void type(const char* s) {
    for (; *s; ++s) press(static_cast<uchar>(*s));
  }
  std::string typed(int q) { return qtest::typedOf(*view->typedExercise()->question(q), 0); }

  TPlainView* view;
};

TEST_F(ListExViewTest, PrintableCharactersAreTypedIntoTheCurrentSlot) {
  type("go es");
  EXPECT_EQ(typed(0), "go es");
  press(0x0082);  // é, from the upper half of the code page
  EXPECT_EQ(typed(0), "go es\x82");
  EXPECT_EQ(press(kbCtrlE), evNothing);  // Ctrl+E is a scrolling key, not a letter
  EXPECT_EQ(typed(0), "go es\x82");
}

TEST_F(ListExViewTest, EditingKeysWorkOnTheSlotAndControlEquivalentsToo) {
  type("abcd");
  press(kbLeft);
  press(kbBack);  // "abd"
  EXPECT_EQ(typed(0), "abd");
  press(kbHome);
  press(kbDel);  // "bd"
  EXPECT_EQ(typed(0), "bd");
  press(0x2004);  // Ctrl+D: right
  press(0x2207);  // Ctrl+G: delete
  EXPECT_EQ(typed(0), "b");
  press(kbEnd);
  type(" x");
  press(kbCtrlLeft);
  press(kbBack);  // the blank before "x"
  EXPECT_EQ(typed(0), "bx");
  EXPECT_EQ(press(kbCtrlBack), evNothing);
  EXPECT_EQ(typed(0), "");
}

TEST_F(ListExViewTest, KeysThatAreNotEditingKeysArePassedOn) {
  EXPECT_EQ(press(kbF2), evKeyDown);
  EXPECT_EQ(press(kbAltX), evKeyDown);
}

TEST_F(ListExViewTest, DownMovesToTheNextQuestionAndTypingFollows) {
  EXPECT_EQ(press(kbDown), evNothing);
  type("do");
  EXPECT_EQ(typed(0), "");
  EXPECT_EQ(typed(1), "do");
}

}  // namespace
