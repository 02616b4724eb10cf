// The terminal cursor stands where the focus is, in every control, so that
// a screen reader or a braille display following it reads the focused
// item: shown only where text is typed, but always placed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls_app.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "tv/msg_box.h"
#include "tv/new_str.h"
#include "tv/radio_buttons.h"
#include "tv/static_text.h"

namespace {

TStringCollection* words(std::initializer_list<const char*> list) {
  auto* c = new TStringCollection(4, 4);
  for (const char* w : list) c->insert(newStr(w));
  return c;
}

class CursorAtFocusTest : public ControlsTest {
 protected:
  // Where the cursor is expected: on the first character of `text`,
  // `offset` cells further.
  void expectCursorOn(const char* text, int offset, bool visible) {
    const std::optional<TPoint> at = h.find(text);
    ASSERT_TRUE(at) << text << " is not on the screen";
    EXPECT_EQ(h.cursor(), (TPoint{at->x + offset, at->y})) << "on " << text;
    EXPECT_EQ(h.cursorVisible(), visible) << "on " << text;
  }
};

// Tab walks through a dialog of every kind of control; the cursor goes
// along, hidden, and shows only in the input line.
TEST_F(CursorAtFocusTest, TabTakesTheCursorThroughEveryControl) {
  auto* d = new TDialog(TRect(0, 0, 60, 18), "All");
  d->insert(new TCheckBoxes(TRect(2, 2, 20, 4), new TSItem("~R~ed", new TSItem("~G~reen", nullptr))));
  d->insert(new TRadioButtons(TRect(22, 2, 40, 4), new TSItem("~S~mall", new TSItem("~L~arge", nullptr))));
  auto* list = new TListBox(TRect(2, 8, 20, 12), 1, nullptr);
  d->insert(list);
  d->insert(new TButton(TRect(30, 14, 42, 16), "~A~pply", cmOK, bfDefault));
  d->insert(new TButton(TRect(44, 14, 56, 16), "Cancel", cmCancel, bfNormal));
  auto* line = new TInputLine(TRect(2, 6, 30, 7), 20);
  d->insert(line);
  d->selectNext(false);
  list->newList(words({"apple", "fig", "pear"}));
  open(d);

  struct Step {
    ushort key;
    const char* text;  // the cursor stands on its first character ...
    int offset;        // ... this many cells further
  };
  const Step steps[] = {
      {kbNoKey, "[ ] Red", 1},                        // on the mark of the focused check box
      {kbDown, "[ ] Green", 1},                       // the next item
      {kbTab, "Small", -3},                           // a radio button's mark, the dot
      {kbDown, "Large", -3},                          // moving chooses it
      {kbTab, "apple", 0},                            // the focused row of a list
      {kbDown, "fig", 0},       {kbTab, "Apply", 0},  // a button's title
      {kbTab, "Cancel", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    if (s.key != kbNoKey) h.press(s.key);
    expectCursorOn(s.text, s.offset, false);
  }
  // The input line is where text is typed: the cursor shows, behind the text.
  h.press(kbTab);
  EXPECT_TRUE(h.cursorVisible());
  EXPECT_EQ(h.cursor(), line->makeGlobal(TPoint{1, 0}));
  h.type("words");
  EXPECT_TRUE(h.cursorVisible());
  EXPECT_EQ(h.cursor(), line->makeGlobal(TPoint{1 + 5, 0}));
}

TEST_F(CursorAtFocusTest, AnEmptyListHasTheCursorOnItsEmptyText) {
  auto* d = new TDialog(TRect(0, 0, 40, 12), "Empty");
  d->insert(new TListBox(TRect(2, 2, 20, 6), 1, nullptr));
  d->selectNext(false);
  open(d);
  expectCursorOn("<empty>", 0, false);
}

// A pressed button's face moves one cell right: its title, and the cursor, too.
TEST_F(CursorAtFocusTest, APressedButtonTakesTheCursorAlong) {
  auto* d = new TDialog(TRect(0, 0, 40, 12), "Press");
  auto* ok = new TButton(TRect(10, 4, 22, 6), "~G~o", cmOK, bfNormal);
  d->insert(ok);
  d->selectNext(false);
  open(d);
  expectCursorOn("Go", 0, false);
  const TPoint before = h.cursor();
  h.mouseDown(before.x, before.y);
  EXPECT_EQ(h.cursor(), (TPoint{before.x + 1, before.y}));
  h.mouseMove(0, 0);  // off the button: nothing is pressed
  h.mouseUp(0, 0);
  EXPECT_EQ(h.cursor(), before);
}

// A message box is read first: the cursor is on its text until the next
// key, then on the focused button.
TEST_F(CursorAtFocusTest, AMessageBoxPutsTheCursorOnItsTextUntilTheNextKey) {
  runInApp([this] {
    result = messageBox(
        "\x03"
        "Centred words here",
        mfConfirmation | mfOKCancel);
  });
  expectCursorOn("Centred words", 0, false);
  h.press(kbTab);
  expectCursorOn("Cancel", 0, false);
  h.press(kbShiftTab);
  expectCursorOn("OK", 0, false);
  h.press(kbEnter);
  EXPECT_EQ(result, cmOK);
}

TEST_F(CursorAtFocusTest, AClickAlsoEndsTheVisitToTheText) {
  runInApp([this] { result = messageBox("Read me first", mfInformation | mfOKButton); });
  expectCursorOn("Read me first", 0, false);
  const std::optional<TPoint> text = h.find("Read me first");
  ASSERT_TRUE(text);
  h.click(text->x, text->y);  // on the text: nothing happens but the visit ends
  expectCursorOn("OK", 0, false);
  h.press(kbEsc);
}

// A visit by a view that goes away ends with it.
TEST_F(CursorAtFocusTest, AVisitEndsWithItsView) {
  auto* d = new TDialog(TRect(0, 0, 40, 12), "Gone");
  auto* text = new TStaticText(TRect(2, 2, 30, 3), "Soon gone");
  d->insert(text);
  d->insert(new TButton(TRect(10, 6, 22, 8), "~S~tay", cmOK, bfNormal));
  d->selectNext(false);
  open(d);
  text->readFirst();
  h.settle();
  expectCursorOn("Soon gone", 0, false);
  TObject::destroy(text);
  h.settle();
  expectCursorOn("Stay", 0, false);
}

}  // namespace
