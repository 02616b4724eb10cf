/*
 * Runs a small application whose status line is a THintStatusLine and reads the bottom screen row
 * to see what it shows. Hints reach the line as they do in the application, by a cmLoadHints
 * broadcast carrying a path, and the context of the focused window then chooses the text. Further
 * tests cover messages that hide the items, hint files that cannot be used, and building the line
 * from the stream registry. A failed load keeps earlier hints if there are any; otherwise the line
 * gives a notice with the reason.
 */
#include "help/hint_status_line.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/commands.h"
#include "help_test_app.h"
#include "support/ui_harness.h"
#include "tv/application.h"
#include "tv/window.h"

namespace {

constexpr ushort hcFocusedWindow = 1003;

class THintTestApp : public TApplication {
 public:
  // TProgInit takes the functions that create the parts of the screen; only the status line
  // differs from the standard ones.
  THintTestApp() : TProgInit(&THintTestApp::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}

  static TStatusLine* initStatusLine(TRect r) {
    // Keeps just the last row of the rectangle: with 25 rows b.y is 25, so a.y becomes 24, the row
    // that statusRow reads.
    r.a.y = r.b.y - 1;
    // One definition covers contexts 0 to 0xFFFF, so the same items stand there whatever has the
    // focus, and only the hint changes.
    return new THintStatusLine(r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit));
  }

  // The cast holds because initStatusLine, given to TProgInit above, creates this class.
  THintStatusLine& hintLine() { return *static_cast<THintStatusLine*>(statusLine); }
  // message() delivers the broadcast before it returns, so the hints are in place for the next
  // statement. The cast is needed because an event carries a plain void pointer.
  void loadHints(const std::string& path) { message(this, evBroadcast, cmLoadHints, const_cast<char*>(path.c_str())); }
  void openWindow(ushort context) {
    auto* w = new TWindow(TRect(5, 3, 40, 12), "Exercise", 1);
    w->helpCtx = context;
    // The inserted window belongs to the desktop and takes the focus, which makes its context the
    // current one.
    deskTop->insert(w);
  }
};

std::string hintFileWith(const std::string& name, ushort context, const char* text) {
  std::string path = testFilePath(name);
  THintCollection hints;
  hints.insert(new THint(context, text));
  // The stream is closed when the function returns, so the file is complete before a caller loads
  // it.
  ofpstream os(path.c_str());
  writeHints(os, hints);
  return path;
}

class HintStatusLineTest : public ::testing::Test {
 protected:
  THintTestApp& app() { return *static_cast<THintTestApp*>(h.app()); }
  std::string statusRow() const { return h.line(24); }

  // Built with the fixture, so each test starts with a fresh application that has loaded no hints.
  UiHarness h{[] { return new THintTestApp; }};
};

TEST_F(HintStatusLineTest, ShowsTheHintOfTheFocusedContextAfterTheItems) {
  app().loadHints(hintFileWith("focus.hnt", hcFocusedWindow, "Type your answers into the gaps"));
  app().openWindow(hcFocusedWindow);
  h.settle();
  const std::string row = statusRow();
  const auto hint = row.find("Type your answers into the gaps");
  ASSERT_NE(hint, std::string::npos) << row;
  EXPECT_LT(row.find("Alt-X Exit"), hint);
}

TEST_F(HintStatusLineTest, AClickOnAMessageTakesItAwayWithoutChoosingTheItemItHides) {
  // The row and the column of Exit are noted before the message covers them; the clicks below aim
  // at the hidden item.
  const std::string items = statusRow();
  const int exitColumn = static_cast<int>(items.find("Alt-X Exit"));
  ASSERT_GE(exitColumn, 0) << items;
  message(&app().hintLine(), evBroadcast, cmStatusMessage, const_cast<char*>("This gap is full."));
  h.settle();
  ASSERT_EQ(statusRow().find("Alt-X Exit"), std::string::npos) << statusRow();

  // The first click only brings the items back, and the row must equal the one noted at the start.
  // The second, at the same place, reaches Exit and ends the program.
  h.click(exitColumn, 24);
  EXPECT_FALSE(h.finished()) << "a hidden Exit was chosen";
  EXPECT_EQ(statusRow(), items);
  h.click(exitColumn, 24);
  EXPECT_TRUE(h.finished()) << "the item, once shown, is chosen";
}

TEST_F(HintStatusLineTest, ShowsNoHintForAContextWithout) {
  // The stored hint is for 1004 and the window has 1003, so a lookup that settled for a
  // neighbouring context would show here.
  app().loadHints(hintFileWith("other.hnt", hcFocusedWindow + 1, "Not this one"));
  app().openWindow(hcFocusedWindow);
  h.settle();
  EXPECT_EQ(statusRow().find("Not this one"), std::string::npos);
  EXPECT_NE(statusRow().find("Alt-X Exit"), std::string::npos);
}

TEST_F(HintStatusLineTest, HintFollowsTheFocusAsItMoves) {
  app().loadHints(hintFileWith("moves.hnt", hcFocusedWindow, "Exercise hint"));
  app().openWindow(hcFocusedWindow);
  h.settle();
  ASSERT_NE(statusRow().find("Exercise hint"), std::string::npos);
  // The second window, with context 1010, takes the focus and has no hint, so the first window's
  // text must go although that window is still open.
  app().openWindow(hcFocusedWindow + 7);
  h.settle();
  EXPECT_EQ(statusRow().find("Exercise hint"), std::string::npos);
}

// Files that are not hint files leave the status line as it was; without
// earlier hints its hint area says why there are none.
struct BadFile {
  enum Kind { bytes, missing, directory, namedPipe };
  // Serves both as the folder name and, with its spaces replaced, as the test name, so it must
  // differ between entries.
  const char* label;
  Kind kind;
  // Used only for the kind bytes; the other kinds leave it null.
  const char* content;
  // The notice expected when no hints were loaded before.
  const char* notice;
};

class HintStatusLineBadFile : public HintStatusLineTest, public ::testing::WithParamInterface<BadFile> {
 protected:
  // The bad file, named as the application names the hint file.
  std::string badFile() {
    const std::string dir = testFilePath(GetParam().label);
    // Clears what an earlier run left: mkfifo fails on a name that exists, and the missing case
    // needs the file to be absent.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/GFHINT.HNT";
    switch (GetParam().kind) {
      case BadFile::bytes:
        std::ofstream(path, std::ios_base::binary) << GetParam().content;
        break;
      case BadFile::missing:
        break;
      case BadFile::directory:
        std::filesystem::create_directory(path);
        break;
      case BadFile::namedPipe:  // with no writer: opening it must not wait
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    }
    return path;
  }
};

TEST_P(HintStatusLineBadFile, KeepsThePreviousHintsAndSaysNothing) {
  app().openWindow(hcFocusedWindow);
  app().loadHints(hintFileWith("good.hnt", hcFocusedWindow, "Earlier hint"));
  h.settle();
  // The whole screen is compared, so a notice or an error box anywhere would be noticed, not just
  // a change in the status row.
  const std::string before = h.screenText();

  const std::string path = badFile();
  // Called directly first, because the broadcast does not hand back the result.
  EXPECT_FALSE(app().hintLine().loadHints(path.c_str()));
  app().loadHints(path);  // through the broadcast as the application sends it
  h.settle();
  EXPECT_EQ(h.screenText(), before);
  EXPECT_NE(statusRow().find("Earlier hint"), std::string::npos);
}

TEST_P(HintStatusLineBadFile, SaysWhyThereAreNoHintsWhenNoneWereLoaded) {
  app().loadHints(badFile());
  app().openWindow(hcFocusedWindow);
  h.settle();
  EXPECT_EQ(app().hintLine().hints, nullptr);
  // With no hints loaded, hint() answers with the notice itself, so the notice takes the same way
  // to the screen as a hint.
  EXPECT_STREQ(app().hintLine().hint(hcFocusedWindow), GetParam().notice);
  const std::string row = statusRow();
  ASSERT_NE(row.find(GetParam().notice), std::string::npos) << row;
  EXPECT_LT(row.find("Alt-X Exit"), row.find(GetParam().notice)) << "in the hint area, after the items";
}

INSTANTIATE_TEST_SUITE_P(
    Files, HintStatusLineBadFile,
    ::testing::Values(
        BadFile{"missing", BadFile::missing, nullptr, "No hints: GFHINT.HNT not found"},
        BadFile{"directory", BadFile::directory, nullptr, "No hints: GFHINT.HNT cannot be read"},
        BadFile{"named pipe", BadFile::namedPipe, nullptr, "No hints: GFHINT.HNT cannot be read"},
        BadFile{"empty", BadFile::bytes, "", "No hints: GFHINT.HNT is damaged"},
        BadFile{"foreign signature", BadFile::bytes, "\xE1\x32\x4D\x29\x02[\x0FTHintCollection",
                "No hints: GFHINT.HNT is damaged"},
        BadFile{"help file", BadFile::bytes, "FBHF\x04\0\0\0\x0C\0\0\0", "No hints: GFHINT.HNT is damaged"},
        BadFile{"cut short", BadFile::bytes, "\xE1\x32\x4D\x28\x02[\x0FTHintColl", "No hints: GFHINT.HNT is damaged"}),
    [](const auto& info) {
      // A test name may hold letters, digits and underscores, so "named pipe" becomes named_pipe.
      std::string n = info.param.label;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace

namespace {

TEST(HintStatusLineStream, IsRegisteredAndStoresNoHints) {
  const TStreamableClass* cls = pstreamRegistry::lookup(THintStatusLine::name);
  ASSERT_NE(cls, nullptr);
  // Creates the object as reading a stream would, before any data is read into it.
  TStreamable* built = cls->build();
  auto* line = dynamic_cast<THintStatusLine*>(built);
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->streamableName(), "THintStatusLine");
  EXPECT_EQ(line->hints, nullptr);
  // No load has been tried, so the answer is empty; a notice appears only after a failed load.
  EXPECT_STREQ(line->hint(1003), "");
  // TV objects are ended through destroy, which shuts them down before deleting them.
  TObject::destroy(line);
}

}  // namespace
