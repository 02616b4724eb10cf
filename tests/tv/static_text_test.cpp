/*
 * Shows static texts in a dialog and compares the drawn cells, blanks included, to check wrapping,
 * centring, clipping and formatted text.
 */
#include "tv/static_text.h"

#include <gtest/gtest.h>

#include "controls_app.h"
#include "tv/dialog.h"

namespace {

class StaticTextTest : public ControlsTest {
 protected:
  // A dialog at screen (0, 1); the text's cells start at screen (2, 3).
  void show(TStaticText* t) {
    auto* d = new TDialog(TRect(0, 0, 40, 10), "T");
    d->insert(t);
    open(d);
  }
};

TEST_F(StaticTextTest, WrapsAtBlanksBreaksAtNewLinesAndCentresMarkedLines) {
  // The text is 12 columns wide. "one two three" would need 13, so the line breaks after "two";
  // "mid" gets (12 - 3) / 2 = 4 blanks before it.
  show(new TStaticText(TRect(2, 2, 14, 7), "one two three four\n\x03mid\nend"));
  EXPECT_EQ(cells(2, 3, 12), "one two     ");
  EXPECT_EQ(cells(2, 4, 12), "three four  ");
  EXPECT_EQ(cells(2, 5, 12), "    mid     ");
  EXPECT_EQ(cells(2, 6, 12), "end         ");
  EXPECT_EQ(h.attrAt(2, 3), 0x70);
}

TEST_F(StaticTextTest, AWordLongerThanTheWidthIsCut) {
  // Six columns: the cut leaves "ghij", and " k" still fits exactly behind it.
  show(new TStaticText(TRect(2, 2, 8, 4), "abcdefghij k"));
  EXPECT_EQ(cells(2, 3, 6), "abcdef");
  EXPECT_EQ(cells(2, 4, 6), "ghij k");
}

TEST_F(StaticTextTest, RowsOfTextPastTheBoundsAreNotDrawn) {
  show(new TStaticText(TRect(2, 2, 8, 3), "aa\nbb"));
  EXPECT_EQ(cells(2, 3, 6), "aa    ");
  EXPECT_EQ(cells(2, 4, 6), "      ");
  // Counts the lines needed whatever the height: "aa", "bb" and "cc".
  EXPECT_EQ(TStaticText::wrappedLines("aa\nbb cc", 3), 3);
}

TEST_F(StaticTextTest, ParamTextShowsItsFormattedText) {
  auto* p = new TParamText(TRect(2, 2, 20, 3));
  show(p);
  p->setText("Version %d.%d", 1, 0);
  h.settle();
  EXPECT_EQ(cells(2, 3, 12), "Version 1.0 ");
}

}  // namespace
