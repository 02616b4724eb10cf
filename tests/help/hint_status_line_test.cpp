#include "help/hint_status_line.h"

#include <gtest/gtest.h>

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
  THintTestApp() : TProgInit(&THintTestApp::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}

  static TStatusLine* initStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new THintStatusLine(r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit));
  }

  THintStatusLine& hintLine() { return *static_cast<THintStatusLine*>(statusLine); }
  void loadHints(const std::string& path) {
    message(this, evBroadcast, cmLoadHints, const_cast<char*>(path.c_str()));
  }
  void openWindow(ushort context) {
    auto* w = new TWindow(TRect(5, 3, 40, 12), "Exercise", 1);
    w->helpCtx = context;
    deskTop->insert(w);
  }
};

std::string tempFile(const std::string& name, const std::string& bytes) {
  std::string path = testFilePath(name);
  std::ofstream(path, std::ios_base::binary) << bytes;
  return path;
}

std::string hintFileWith(const std::string& name, ushort context, const char* text) {
  std::string path = testFilePath(name);
  THintCollection hints;
  hints.insert(new THint(context, text));
  ofpstream os(path.c_str());
  writeHints(os, hints);
  return path;
}

class HintStatusLineTest : public ::testing::Test {
 protected:
  THintTestApp& app() { return *static_cast<THintTestApp*>(h.app()); }
  std::string statusRow() const { return h.line(24); }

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

TEST_F(HintStatusLineTest, ShowsNoHintForAContextWithout) {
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
  app().openWindow(hcFocusedWindow + 7);
  h.settle();
  EXPECT_EQ(statusRow().find("Exercise hint"), std::string::npos);
}

// Files that are not hint files leave the status line as it was, silently.
struct BadFile {
  const char* label;
  const char* bytes;  // null: the file does not exist
};

class HintStatusLineBadFile : public HintStatusLineTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(HintStatusLineBadFile, KeepsThePreviousHintsAndSaysNothing) {
  app().openWindow(hcFocusedWindow);
  app().loadHints(hintFileWith("good.hnt", hcFocusedWindow, "Earlier hint"));
  h.settle();
  const std::string before = h.screenText();

  const std::string path = GetParam().bytes ? tempFile("bad.hnt", GetParam().bytes)
                                            : testFilePath("no-such-file.hnt");
  EXPECT_FALSE(app().hintLine().loadHints(path.c_str()));
  app().loadHints(path);  // through the broadcast as the application sends it
  h.settle();
  EXPECT_EQ(h.screenText(), before);
  EXPECT_NE(statusRow().find("Earlier hint"), std::string::npos);
}

TEST_P(HintStatusLineBadFile, GivesNoHintsWhenNoneWereLoaded) {
  const std::string path = GetParam().bytes ? tempFile("bad.hnt", GetParam().bytes)
                                            : testFilePath("no-such-file.hnt");
  app().loadHints(path);
  app().openWindow(hcFocusedWindow);
  h.settle();
  EXPECT_EQ(app().hintLine().hints, nullptr);
  EXPECT_STREQ(app().hintLine().hint(hcFocusedWindow), "");
  EXPECT_NE(statusRow().find("Alt-X Exit"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, HintStatusLineBadFile,
                         ::testing::Values(BadFile{"missing", nullptr}, BadFile{"empty", ""},
                                           BadFile{"foreign signature", "\xE1\x32\x4D\x29\x02[\x0FTHintCollection"},
                                           BadFile{"help file", "FBHF\x04\0\0\0\x0C\0\0\0"},
                                           BadFile{"cut short", "\xE1\x32\x4D\x28\x02[\x0FTHintColl"}),
                         [](const auto& info) {
                           std::string n = info.param.label;
                           for (char& c : n) if (c == ' ') c = '_';
                           return n;
                         });

}  // namespace

namespace {

TEST(HintStatusLineStream, IsRegisteredAndStoresNoHints) {
  const TStreamableClass* cls = pstreamRegistry::lookup(THintStatusLine::name);
  ASSERT_NE(cls, nullptr);
  TStreamable* built = cls->build();
  auto* line = dynamic_cast<THintStatusLine*>(built);
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->streamableName(), "THintStatusLine");
  EXPECT_EQ(line->hints, nullptr);
  EXPECT_STREQ(line->hint(1003), "");
  TObject::destroy(line);
}

}  // namespace
