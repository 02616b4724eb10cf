// The framework's standard help viewer and help window.
#include "tv/help_viewer.h"

#include <gtest/gtest.h>

#include "help_test_app.h"
#include "tv/keys.h"

namespace {

// Puts a standard THelpWindow on topic 2050 into the desktop of the test application, where it
// gets the focus and so the keys and commands sent by the tests.
class HelpViewerTest : public HelpTest {
 protected:
  void SetUp() override {
    startWithSampleTopics();
    window = new THelpWindow(app().openHelpFile(), 2050);
    app().deskTop->insert(window);
    h->settle();
    // The viewer is taken from the window's current view, so the cast also checks that the viewer
    // is what holds the focus.
    viewer = dynamic_cast<THelpViewer*>(window->current);
    ASSERT_NE(viewer, nullptr);
  }
  bool windowOpen() {
    // Compares addresses without following them, so it can be asked after the window has been
    // closed and destroyed.
    return app().deskTop->firstThat([this](TView* v) { return v == window; }) != nullptr;
  }

  THelpWindow* window = nullptr;
  THelpViewer* viewer = nullptr;
};

TEST_F(HelpViewerTest, IsCentredAndDrawsReferencesInTheirColours) {
  EXPECT_EQ(window->origin, (TPoint{15, 2}));
  const auto first = h->find("First");
  const auto second = h->find("Second");
  const auto plain = h->find("reference");
  ASSERT_TRUE(first && second && plain);
  EXPECT_EQ(h->attrAt(first->x, first->y), 0x1E);
  EXPECT_EQ(h->attrAt(second->x, second->y), 0x3E);
  EXPECT_EQ(h->attrAt(plain->x, plain->y), 0x30);
  EXPECT_FALSE(h->cursorVisible());
}

// The hidden cursor stands on the first letter of the chosen reference.
TEST_F(HelpViewerTest, TabWrapsAndEnterFollows) {
  // Taken from the viewer's own palette, so the check needs no fixed colour value.
  const uchar chosen = viewer->getColor(3)[0];
  // The topic has three references and opens with the first selected, so three Tabs give 2, 3 and
  // back to 1.
  const int expected[] = {2, 3, 1};
  for (int selected : expected) {
    h->press(kbTab);
    EXPECT_EQ(viewer->selected, selected);
    const TPoint at = h->cursor();
    EXPECT_EQ(h->attrAt(at.x, at.y), chosen);
    EXPECT_NE(h->attrAt(at.x - 1, at.y), chosen);
  }
  h->press(kbShiftTab);
  EXPECT_EQ(viewer->selected, 3);
  h->press(kbEnter);
  EXPECT_TRUE(h->contains("Mark all topic"));
  // Following a reference starts the new topic with its first reference selected, not the third.
  EXPECT_EQ(viewer->selected, 1);
}

TEST_F(HelpViewerTest, DoubleClickFollowsTheReferenceUnderThePointer) {
  const auto second = h->find("Second");
  ASSERT_TRUE(second);
  h->click(second->x, second->y);
  EXPECT_EQ(viewer->selected, 2);
  h->doubleClick(second->x, second->y);
  EXPECT_TRUE(h->contains("Tile topic"));
}

TEST_F(HelpViewerTest, ZoomingRewrapsTheTopic) {
  viewer->switchToTopic(2070);
  // Counted before zooming, since switching the width replaces the line count.
  const int narrow = viewer->topic->numLines();
  post(cmZoom);
  EXPECT_LT(viewer->topic->numLines(), narrow);
  EXPECT_EQ(viewer->limit.y, viewer->topic->numLines());
}

TEST_F(HelpViewerTest, EscClosesTheWindow) {
  h->press(kbEsc);
  EXPECT_FALSE(windowOpen());
}

}  // namespace
