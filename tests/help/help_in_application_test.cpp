// Help and hints in the real application: F1 on the desktop and inside modal
// views, the Help menu, and hints following the focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/application.h"
#include "core/commands.h"
#include "core/help_contexts.h"
#include "help/hint_collection.h"
#include "help/my_help_window.h"
#include "help_test_app.h"
#include "support/ui_harness.h"
#include "tv/keys.h"
#include "tv/window.h"

namespace {

std::vector<TopicSource> applicationTopics() {
  return {
      {hcNoContext, "Using help: follow the highlighted words."},
      {hcIndexTopic, "Contents of the help: {Open Book|2022}."},
      {hcExerciseWindow, "Exercise window topic. See {Marking|2040}."},
      {hcOpenBook, "Open Book topic. See {Close Book|2023}."},
      {hcCloseBook, "Close Book topic."},
      {hcMarkAll, "Mark all topic."},
      {hcHowToTopic, "How to use the player."},
      {hcHelpWindow, "The help window topic."},
  };
}

void writeHints(const std::string& path) {
  THintCollection hints;
  hints.insert(new THint(hcHelpViewer, "Read the help text here"));
  hints.insert(new THint(hcCrossRefButton, "Show the topic of the highlighted words"));
  hints.insert(new THint(hcExerciseWindow, "Answer the questions"));
  ofpstream os(path.c_str());
  ::writeHints(os, hints);
}

// Runs the application in a folder of its own that holds its data files.
class HelpInApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::filesystem::current_path();
    folder = std::filesystem::path(testFilePath("application"));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    h.reset();
    std::filesystem::current_path(home);
  }
  void start(bool withHelpFile = true) {
    if (withHelpFile) {
      const std::string written = writeHelpFile("app.hlp", applicationTopics());
      std::filesystem::copy_file(written, folder / "GFHELP.HLP");
    }
    writeHints((folder / "GFHINT.HNT").string());
    run();
  }
  // The help and hint files delivered with the program.
  void startWithDeliveredData() {
    for (const char* name : {"GFHELP.HLP", "GFHINT.HNT"})
      std::filesystem::copy_file(std::filesystem::path(ORVADO_RUN_DIR_PATH) / name, folder / name);
    run();
  }
  // The About box comes first; most tests start once it is closed.
  void run(bool closeAbout = true) {
    h = std::make_unique<UiHarness>([] { return new TGapFillAp; });
    ASSERT_TRUE(h->contains("About"));
    if (closeAbout) h->press(kbEnter);
    ASSERT_FALSE(h->contains("For more information"));
  }

  TGapFillAp& app() { return *static_cast<TGapFillAp*>(h->app()); }
  TMyHelpWindow* helpWindow() { return app().helpWindow; }
  bool helpWindowShown() { return helpWindow() && helpWindow()->getState(sfVisible); }
  TWindow* openExerciseLikeWindow() {
    auto* w = new TWindow(TRect(2, 2, 40, 12), "Exercise", 1);
    w->helpCtx = hcExerciseWindow;
    app().deskTop->insert(w);
    h->settle();
    return w;
  }
  std::string statusRow() { return h->line(24); }

  std::filesystem::path home, folder;
  std::unique_ptr<UiHarness> h;
};

TEST_F(HelpInApplicationTest, StartsWithTheHelpWindowHidden) {
  start();
  ASSERT_NE(helpWindow(), nullptr);
  EXPECT_FALSE(helpWindowShown());
  EXPECT_EQ(helpWindow()->helpCtx, hcHelpWindow);
  EXPECT_FALSE(h->contains("Using help"));
}

TEST_F(HelpInApplicationTest, F1OnTheDesktopShowsTheHelpWindowOnTheFocusedTopic) {
  start();
  openExerciseLikeWindow();
  h->press(kbF1);
  EXPECT_TRUE(helpWindowShown());
  EXPECT_EQ(helpWindow()->viewer->currentContext(), hcExerciseWindow);
  EXPECT_TRUE(h->contains("Exercise window topic."));
  EXPECT_EQ(app().deskTop->current, helpWindow());
  EXPECT_TRUE(h->contains("Alt-F1 Previous"));  // the help window's status items

  h->press(kbEsc);
  EXPECT_FALSE(helpWindowShown());
  h->press(kbF1);
  EXPECT_TRUE(helpWindowShown());
}

TEST_F(HelpInApplicationTest, F1InAModalViewShowsTheHelpDialogAndNoSecondOne) {
  start();
  h->press(kbF10);
  h->press(kbDown);  // File / Open Book highlighted
  h->press(kbF1);
  EXPECT_TRUE(h->contains("Cross Ref"));
  EXPECT_TRUE(h->contains("Open Book topic."));
  EXPECT_FALSE(helpWindowShown());

  h->press(kbF1);  // inside the help dialog: nothing more opens
  h->press(kbEsc);
  EXPECT_FALSE(h->contains("Cross Ref"));
  EXPECT_TRUE(h->contains("Open Book..."));  // back in the menu
  h->press(kbF1);  // and help can be asked for again
  EXPECT_TRUE(h->contains("Cross Ref"));
}

TEST_F(HelpInApplicationTest, F1InTheAboutBoxShowsTheHelpDialogOnItsOKButton) {
  writeHints((folder / "GFHINT.HNT").string());
  std::vector<TopicSource> topics = applicationTopics();
  topics.push_back({hcOKButton, "The OK button topic."});
  std::filesystem::copy_file(writeHelpFile("about.hlp", topics), folder / "GFHELP.HLP");
  h = std::make_unique<UiHarness>([] { return new TGapFillAp; });
  ASSERT_TRUE(h->contains("For more information"));
  h->press(kbF1);
  EXPECT_TRUE(h->contains("Cross Ref"));
  EXPECT_TRUE(h->contains("The OK button topic."));
  EXPECT_FALSE(helpWindowShown());
  h->press(kbEsc);
  EXPECT_FALSE(h->contains("Cross Ref"));
  EXPECT_TRUE(h->contains("For more information"));
}

TEST_F(HelpInApplicationTest, TheHintFollowsTheFocusThroughTheHelpDialog) {
  start();
  h->press(kbF10);
  h->press(kbDown);
  h->press(kbF1);
  ASSERT_TRUE(h->contains("Cross Ref"));
  EXPECT_NE(statusRow().find("Read the help text here"), std::string::npos) << statusRow();
  h->press(kbTab);
  EXPECT_NE(statusRow().find("Show the topic of the highlighted words"), std::string::npos) << statusRow();
  EXPECT_EQ(statusRow().find("Read the help text here"), std::string::npos);
}

TEST_F(HelpInApplicationTest, TheExerciseHintShowsOnTheStatusLine) {
  start();
  openExerciseLikeWindow();
  EXPECT_NE(statusRow().find("Answer the q"), std::string::npos) << statusRow();
}

TEST_F(HelpInApplicationTest, HelpMenuCommandsShowTheirTopics) {
  start();
  struct Case {
    ushort command;
    ushort context;
    const char* text;
  } cases[] = {
      {cmHelpIndex, hcIndexTopic, "Contents of the help: Open Book."},
      {cmHelpOnHelp, hcNoContext, "Using help: follow the highlighted words."},
      {cmHelpHowTo, hcHowToTopic, "How to use the player."},
  };
  for (const Case& c : cases) {
    h->press(kbEsc);  // from a visible help window: hide it first
    TEvent e;
    e.what = evCommand;
    e.message.command = c.command;
    e.message.infoPtr = nullptr;
    app().putEvent(e);
    h->settle();
    EXPECT_TRUE(helpWindowShown()) << c.text;
    EXPECT_EQ(helpWindow()->viewer->currentContext(), c.context);
    EXPECT_TRUE(h->contains(c.text)) << c.text;
  }
  // Previous, from the focused help window, goes back a topic.
  h->press(kbAltF1);
  EXPECT_EQ(helpWindow()->viewer->currentContext(), hcNoContext);
}

TEST_F(HelpInApplicationTest, ShiftF1ShowsTheContents) {
  start();
  h->press(kbShiftF1);
  EXPECT_TRUE(helpWindowShown());
  EXPECT_TRUE(h->contains("Contents of the help: Open Book."));
}

TEST_F(HelpInApplicationTest, WithoutAHelpFileHelpSaysSoAndNothingFails) {
  start(false);
  ASSERT_NE(helpWindow(), nullptr);
  h->press(kbF1);
  EXPECT_TRUE(h->contains("No help available in this context."));
  h->press(kbEsc);
  h->press(kbF10);
  h->press(kbF1);
  EXPECT_TRUE(h->contains("Cross Ref"));
  EXPECT_TRUE(h->contains("No help available in this context."));
  h->press(kbTab);
  h->press(kbEnter);
  h->press(kbEsc);
  EXPECT_FALSE(h->contains("Cross Ref"));
}

TEST_F(HelpInApplicationTest, QuittingWithTheHelpWindowShownEndsTheProgram) {
  start();
  h->press(kbF1);
  ASSERT_TRUE(helpWindowShown());
  h->press(kbAltX);
  EXPECT_TRUE(h->finished());
}

TEST_F(HelpInApplicationTest, TheDeliveredHelpFileHasTopicsForTheDesktopAndTheMenus) {
  startWithDeliveredData();
  h->press(kbF1);
  ASSERT_TRUE(helpWindowShown());
  EXPECT_FALSE(h->contains("No help available"));
  h->press(kbEsc);
  h->press(kbF10);
  h->press(kbDown);
  h->press(kbF1);
  ASSERT_TRUE(h->contains("Cross Ref"));
  EXPECT_FALSE(h->contains("No help available"));
}

}  // namespace
