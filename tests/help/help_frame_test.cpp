/*
 * Opens a modeless window with the help dialog's frame and checks that releasing the mouse on the
 * close icon closes it, while releasing elsewhere does not.
 */
#include "help/help_frame.h"

#include <gtest/gtest.h>

#include "help/my_help_dialog.h"
#include "help_test_app.h"

namespace {

// A modeless window framed as the help dialog is.
class TFramedWindow : public TWindow {
 public:
  // TWindowInit is a virtual base, so this class itself must pass the frame factory.
  TFramedWindow() : TWindowInit(&TMyHelpDialog::initFrame), TWindow(TRect(10, 3, 50, 15), "Framed", wnNoNumber) {}
};

class HelpFrameTest : public HelpTest {
 protected:
  void SetUp() override {
    startWithSampleTopics();
    window = new TFramedWindow;
    app().deskTop->insert(window);
    h->settle();
  }
  bool windowOpen() {
    // Compares pointers only, since the window may already be destroyed.
    return app().deskTop->firstThat([this](TView* v) { return v == window; }) != nullptr;
  }

  TWindow* window = nullptr;
};

TEST_F(HelpFrameTest, ReleasingOnTheCloseIconClosesAModelessWindow) {
  ASSERT_NE(dynamic_cast<THelpFrame*>(window->frame), nullptr);
  const TPoint icon = screenOf(*window, TPoint{3, 0});
  h->click(icon.x, icon.y);
  EXPECT_FALSE(windowOpen());
}

TEST_F(HelpFrameTest, ReleasingElsewhereKeepsTheWindow) {
  const TPoint icon = screenOf(*window, TPoint{3, 0});
  h->mouseDown(icon.x, icon.y);
  // The press starts on the icon, but the release comes 5 columns and 3 rows away.
  h->mouseMove(icon.x + 5, icon.y + 3);
  h->mouseUp(icon.x + 5, icon.y + 3);
  EXPECT_TRUE(windowOpen());
}

}  // namespace
