// Help and hints in the real application: F1 on the desktop and inside modal
// views, the Help menu, and hints following the focus.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/application.h"
#include "app/data_files.h"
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
  hints.insert(new THint(hcLettersExerciseWindow, "Answer the questions"));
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
    // Only the test's own folders: an installed copy elsewhere must not count.
    datafiles::overrideSearchDirectories(std::vector<std::string>{folder.string(), (folder / "shared").string()});
  }
  void TearDown() override {
    h.reset();
    datafiles::overrideSearchDirectories(std::nullopt);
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
  TWindow* openExerciseLikeWindow(ushort context = hcExerciseWindow) {
    auto* w = new TWindow(TRect(2, 2, 40, 12), "Exercise", 1);
    w->helpCtx = context;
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
  h->press(kbF1);                            // and help can be asked for again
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

// An exercise window shows its hint at 80 columns. One whose answers use
// letters beyond A to Z shows the key of Insert character too, which fills
// the line there; its hint follows where there is room.
TEST_F(HelpInApplicationTest, TheExerciseHintShowsOnTheStatusLineWhereThereIsRoom) {
  start();
  TWindow* plain = openExerciseLikeWindow();
  EXPECT_EQ(statusRow().find("F2 Letters"), std::string::npos) << statusRow();
  EXPECT_NE(statusRow().find("Answer the q"), std::string::npos) << statusRow();
  plain->close();
  openExerciseLikeWindow(hcLettersExerciseWindow);
  EXPECT_NE(statusRow().find("F2 Letters"), std::string::npos) << statusRow();
  EXPECT_EQ(statusRow().find("Answer the q"), std::string::npos) << statusRow();
  h->resize(100, 25);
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

TEST_F(HelpInApplicationTest, WithoutAHelpFileF1SaysWhichFileAndWhereItLooked) {
  std::filesystem::remove(folder / "GFHINT.HNT");
  run();
  EXPECT_EQ(helpWindow(), nullptr);
  h->press(kbF10);  // the menus leave the hint area room
  EXPECT_NE(statusRow().find("No hints: GFHINT.HNT not found"), std::string::npos) << statusRow();
  h->press(kbEsc);
  const std::string box[] = {"The help file GFHELP.HLP was not", "found in:", folder.string(),
                             (folder / "shared").string()};
  h->press(kbF1);
  for (const std::string& line : box) EXPECT_TRUE(h->contains(line)) << line << "\n" << h->screenText();
  h->press(kbF1);  // asked again inside the box: still one box
  h->press(kbEnter);
  EXPECT_FALSE(h->contains("was not found"));

  h->press(kbShiftF1);  // the Help menu's commands say the same
  EXPECT_TRUE(h->contains("GFHELP.HLP was"));
  h->press(kbEnter);
  h->press(kbF10);
  h->press(kbF1);  // from inside a menu, where help would be a dialog
  EXPECT_TRUE(h->contains("GFHELP.HLP was"));
  EXPECT_FALSE(h->contains("Cross Ref"));
  h->press(kbEnter);
  h->press(kbEsc);
  EXPECT_FALSE(h->finished());
}

// The first searched folder that holds the file as a file wins; other
// things of that name are passed over, and a file that is found but cannot
// be used is named with the reason.
TEST_F(HelpInApplicationTest, HelpAndHintsComeFromTheFirstFolderThatHoldsThem) {
  const std::filesystem::path shared = folder / "shared";
  std::filesystem::create_directories(shared);
  std::filesystem::copy_file(writeHelpFile("shared.hlp", applicationTopics()), shared / "GFHELP.HLP");
  writeHints((shared / "GFHINT.HNT").string());
  std::filesystem::create_directory(folder / "GFHELP.HLP");       // ended the player at start
  ASSERT_EQ(::mkfifo((folder / "GFHINT.HNT").c_str(), 0600), 0);  // opening it waited for a writer
  run();
  openExerciseLikeWindow();
  h->resize(100, 25);  // room for the exercise window's hint
  EXPECT_NE(statusRow().find("Answer the q"), std::string::npos) << statusRow();
  h->press(kbF1);
  EXPECT_TRUE(helpWindowShown());
  EXPECT_TRUE(h->contains("Exercise window topic."));
}

TEST_F(HelpInApplicationTest, AHelpOrHintFileThatCannotBeUsedIsNamedWithTheReason) {
  std::ofstream(folder / "GFHELP.HLP") << "not a help file";
  std::ofstream(folder / "GFHINT.HNT") << "not a hint file";
  run();
  EXPECT_EQ(helpWindow(), nullptr);
  h->press(kbF10);
  EXPECT_NE(statusRow().find("No hints: GFHINT.HNT is damaged"), std::string::npos) << statusRow();
  h->press(kbEsc);
  h->press(kbF1);
  EXPECT_TRUE(h->contains("The help file GFHELP.HLP cannot be")) << h->screenText();
  EXPECT_TRUE(h->contains("used: it is not a help file or it"));
  EXPECT_TRUE(h->contains(folder.string()));
  h->press(kbEnter);
  EXPECT_FALSE(h->finished());
}

// Found nowhere as a file, a help file that is a directory is named as one,
// not as missing; so is a hint file.
TEST_F(HelpInApplicationTest, AHelpFileThatIsADirectoryIsSaidToBeOneNotMissing) {
  std::filesystem::create_directory(folder / "GFHELP.HLP");
  std::filesystem::create_directory(folder / "GFHINT.HNT");
  run();
  h->press(kbF10);
  EXPECT_NE(statusRow().find("No hints: GFHINT.HNT cannot be read"), std::string::npos) << statusRow();
  h->press(kbEsc);
  h->press(kbF1);
  EXPECT_TRUE(h->contains("The help file GFHELP.HLP cannot be")) << h->screenText();
  EXPECT_TRUE(h->contains("used: it is a directory. It is in:"));
  EXPECT_FALSE(h->contains("not found"));
  h->press(kbEnter);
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
