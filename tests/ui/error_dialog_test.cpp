// The one error dialog: message errors that escape an operation are shown
// in it, and the program goes on.
#include <stdexcept>
#include <string>

#include "app/error_dialog.h"
#include "gap_fill_app_fixture.h"
#include "views/text_viewer.h"

namespace {

using ErrorDialogTest = GapFillAppTest;

// n cells of row y from column x, as code page 437 bytes.
std::string cells(UiHarness& h, int x, int y, int n) {
  // Takes the cells one by one and keeps trailing blanks, so expected strings must be padded to
  // the full n characters.
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(h.charAt(x + i, y));
  return s;
}

TEST_F(ErrorDialogTest, AnExceptionInAnOperationIsShownAndTheProgramGoesOn) {
  runInApp([] { throw std::runtime_error("Unable to load."); });
  EXPECT_TRUE(h.contains(" Error "));
  EXPECT_TRUE(h.contains("Unable to load."));
  EXPECT_EQ(TView::TheTopView, TErrorDialog::instance);
  h.press(kbEnter);
  EXPECT_FALSE(h.contains("Unable to load."));
  EXPECT_FALSE(h.finished());
  // Closing takes the dialog out of the application without destroying it; the instance remains
  // for the next error.
  EXPECT_EQ(TErrorDialog::instance->owner, nullptr);
}

TEST_F(ErrorDialogTest, TwoErrorsInARowReuseTheSameDialog) {
  TErrorDialog* const dialog = TErrorDialog::instance;
  runInApp([] { throw std::runtime_error("First failure"); });
  h.press(kbEnter);
  runInApp([] { throw std::runtime_error("Second failure"); });
  EXPECT_EQ(TView::TheTopView, dialog);
  EXPECT_TRUE(h.contains("Second failure"));
  EXPECT_FALSE(h.contains("First failure"));
  h.press(kbEnter);
  EXPECT_EQ(TErrorDialog::instance, dialog);
}

TEST_F(ErrorDialogTest, TheDialogIsCentredWithItsTextWrapped) {
  runInApp([] { TErrorDialog::show("Unable to open file\\because it is not a book file"); });
  const auto title = h.find(" Error ");
  ASSERT_TRUE(title);
  const TRect bounds = TErrorDialog::instance->getBounds();
  // The usual size is 30 x 10, centred on 80 x 25: (80 - 30) / 2 = 25 and (25 - 10) / 2 = 7,
  // rounded down.
  EXPECT_EQ(bounds, TRect(25, 7, 55, 17));
  // The text view is 24 columns wide at (2, 2) in the dialog.
  EXPECT_EQ(cells(h, 27, 9, 24), "Unable to open file     ");
  EXPECT_EQ(cells(h, 27, 10, 24), "because it is not a     ");
  EXPECT_EQ(cells(h, 27, 11, 24), "book file               ");
  EXPECT_TRUE(h.contains(" OK "));
}

TEST_F(ErrorDialogTest, ALongTextWidensTheDialogThenMakesItTaller) {
  const std::string name = "/home/learner/books/" + std::string(28, 'n') + ".BK";
  const std::string text =
      "Unable to open file\\" + name + ": it is not a book: its length field says 1234, the file has 5678 bytes";
  runInApp([&] { TErrorDialog::show(text.c_str()); });
  // As wide as the name, which is not cut; the text fits the usual four rows.
  EXPECT_EQ(TErrorDialog::instance->getBounds(), TRect(11, 7, 69, 17));
  EXPECT_EQ(cells(h, 13, 10, 52), name + ":");
  EXPECT_EQ(cells(h, 13, 11, 52), " it is not a book: its length field says 1234, the  ");
  h.press(kbEnter);

  std::string longer = text;
  for (int i = 0; i < 3; ++i) longer += " and again " + longer.substr(20, 60);
  runInApp([&] { TErrorDialog::show(longer.c_str()); });
  const TRect tall = TErrorDialog::instance->getBounds();
  EXPECT_EQ(tall.b.x - tall.a.x, 60);
  EXPECT_GT(tall.b.y - tall.a.y, 10);
  EXPECT_TRUE(h.contains(" OK "));
  h.press(kbEnter);

  runInApp([] { TErrorDialog::show("Unable to load."); });
  EXPECT_EQ(TErrorDialog::instance->getBounds(), TRect(25, 7, 55, 17)) << "a short text: the usual size again";
  h.press(kbEnter);
}

TEST_F(ErrorDialogTest, TheDialogIgnoresTheTimer) { EXPECT_FALSE(TErrorDialog::instance->eventMask & evTimer); }

TEST(ErrorDialogWithoutInstance, ShowDoesNothing) {
  // Holds only if no earlier test in this process left its dialog behind.
  ASSERT_EQ(TErrorDialog::instance, nullptr);
  TErrorDialog::show("nobody sees this");
  // Provides an instance for as long as the scope lives, but there is no application to insert it
  // into, so it has no owner.
  ErrorDialogScope scope;
  TErrorDialog::show("no application yet");  // only the text is set
  EXPECT_EQ(TErrorDialog::instance->owner, nullptr);
  EXPECT_STREQ(TErrorDialog::instance->textView->text, "no application yet");
}

}  // namespace

namespace {

// Fails once, on the first timer event it sees.
class TFailingClock : public TView {
 public:
  // A view is handed only the events in its mask, so without this bit the timer would never reach
  // handleEvent.
  TFailingClock() : TView(TRect(0, 0, 1, 1)) { eventMask |= evTimer; }
  void handleEvent(TEvent& e) override {
    TView::handleEvent(e);
    if (e.what == evTimer && !failed) {
      // Set before the throw, since nothing after it runs; otherwise every later tick would fail
      // again and the last checks could not pass.
      failed = true;
      throw std::runtime_error("The clock stopped.");
    }
  }
  bool failed = false;
};

TEST_F(ErrorDialogTest, AnExceptionWhileTheTimerIsHandedOutIsShownToo) {
  desk().insert(new TFailingClock);
  h.settle();  // the application sees it before it waits
  h.advance(std::chrono::seconds(1));
  EXPECT_TRUE(h.contains("The clock stopped."));
  h.press(kbEnter);
  h.advance(std::chrono::seconds(2));
  EXPECT_FALSE(h.contains("The clock stopped."));
  EXPECT_FALSE(h.finished());
}

}  // namespace
