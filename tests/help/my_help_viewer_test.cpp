/*
 * Drives the application's own help viewer inside its help window, on a help file written by the
 * test. Keys, clicks and posted commands go in through the harness, and the checks read the
 * viewer's state and the screen. Unlike the standard viewer, this one has a visible text cursor
 * that selects references and scrolls the text, and it remembers visited topics for
 * cmHelpPrevious. The last part repeats the main actions on files that are missing, foreign or
 * damaged, where the viewer must fall back to its no-help topic.
 */
#include "help/my_help_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/commands.h"
#include "help_test_app.h"
#include "tv/keys.h"

namespace {

// Screen attributes as they come out after the palettes of viewer, window and application have
// been applied.
constexpr uint8_t normalColour = 0x30, referenceColour = 0x3E, selectedColour = 0x1E;

class MyHelpViewerTest : public HelpTest {
 protected:
  void SetUp() override { startWithSampleTopics(); }
  // Follows reference `n` (from 1) of the topic shown.
  void follow(int n) {
    while (viewer().selected != n) h->press(kbTab);
    // Tab has moved the selection round to the wanted reference, which must exist, or the loop
    // above would not end.
    h->press(kbEnter);
  }
};

TEST_F(MyHelpViewerTest, PreviousStepsBackThroughTheVisitedTopicsAndStopsAtTheFirst) {
  showHelp(2022);
  follow(1);  // Tile
  ASSERT_EQ(viewer().currentContext(), 2030);
  follow(1);  // Mark all
  ASSERT_EQ(viewer().currentContext(), 2040);
  ASSERT_TRUE(h->contains("Mark all topic"));

  post(cmHelpPrevious);
  EXPECT_EQ(viewer().currentContext(), 2030);
  EXPECT_TRUE(h->contains("Tile topic"));
  post(cmHelpPrevious);
  EXPECT_EQ(viewer().currentContext(), 2022);
  EXPECT_TRUE(h->contains("Open Book topic"));
  // The history is back at its first topic, so one more Previous changes nothing.
  post(cmHelpPrevious);
  EXPECT_EQ(viewer().currentContext(), 2022);
  EXPECT_TRUE(h->contains("Open Book topic"));
}

TEST_F(MyHelpViewerTest, HistoryKeepsTheLastEightTopics) {
  showHelp(3001);
  // Eight presses, each following the first reference, go from 3001 to 3009. That makes nine
  // topics for a history of eight, so 3001 is dropped and seven steps back end at 3002.
  for (int i = 1; i < 9; ++i) h->press(kbEnter);  // 3002 .. 3009
  ASSERT_EQ(viewer().currentContext(), 3009);
  for (int back = 1; back <= 7; ++back) {
    post(cmHelpPrevious);
    EXPECT_EQ(viewer().currentContext(), 3009 - back);
  }
  post(cmHelpPrevious);
  EXPECT_EQ(viewer().currentContext(), 3002);
  EXPECT_TRUE(h->contains("Chain topic 2."));
}

TEST_F(MyHelpViewerTest, ShowingTheSameTopicAgainIsNotRecordedTwice) {
  showHelp(2022);
  showHelp(2030);
  showHelp(2030);
  // Had 2030 been recorded twice, this step would land on 2030 again instead of 2022.
  post(cmHelpPrevious);
  EXPECT_EQ(viewer().currentContext(), 2022);
}

TEST_F(MyHelpViewerTest, TabAndShiftTabWrapRoundTheReferences) {
  showHelp(2050);
  // A new topic opens with its first reference selected, and the steps below count from there.
  ASSERT_EQ(viewer().selected, 1);
  struct Step {
    ushort key;
    int selected;
  } steps[] = {{kbTab, 2}, {kbTab, 3}, {kbTab, 1}, {kbShiftTab, 3}, {kbShiftTab, 2}, {kbShiftTab, 1}};
  for (const Step& s : steps) {
    h->press(s.key);
    EXPECT_EQ(viewer().selected, s.selected);
  }
}

TEST_F(MyHelpViewerTest, DrawsReferencesInTheirColoursAndTheSelectedOneApart) {
  showHelp(2050);
  h->press(kbTab);
  const auto first = h->find("First");
  const auto second = h->find("Second");
  const auto plain = h->find("reference");
  ASSERT_TRUE(first && second && plain);
  EXPECT_EQ(h->attrAt(first->x, first->y), referenceColour);
  // Looks at the last letter of "Second", so the selected colour must reach to the end of the word
  // and not just mark the cursor's place.
  EXPECT_EQ(h->attrAt(second->x + 5, second->y), selectedColour);
  EXPECT_EQ(h->attrAt(plain->x, plain->y), normalColour);
}

TEST_F(MyHelpViewerTest, TheReferenceUnderTheTextCursorIsSelected) {
  showHelp(2050);
  ASSERT_TRUE(h->cursorVisible());
  // No Tab is used here: the selection changes because the text cursor moves, two lines down to
  // the third reference and one up to the second.
  h->press(kbDown);
  h->press(kbDown);
  EXPECT_EQ(viewer().selected, 3);
  h->press(kbUp);
  EXPECT_EQ(viewer().selected, 2);
  h->press(kbEnter);
  EXPECT_EQ(viewer().currentContext(), 2030);
  // A followed reference puts the cursor at the top left of the new topic, wherever it stood
  // before.
  EXPECT_EQ(viewer().cursor, (TPoint{0, 0}));
}

TEST_F(MyHelpViewerTest, TheCursorScrollsTheTextAtTheEdgesWithinTheLimits) {
  showHelp(2060);
  const int width = viewer().size.x;
  // Both the cursor and the text are at the left limit, so Left does nothing.
  h->press(kbLeft);
  EXPECT_EQ(viewer().delta.x, 0);
  EXPECT_EQ(viewer().cursor.x, 0);
  h->press(kbEnd);
  EXPECT_EQ(viewer().cursor.x, width - 1);
  // The cursor already stands in the last column, so each Right scrolls the text by one instead:
  // two presses make delta.x 2.
  h->press(kbRight);
  h->press(kbRight);
  EXPECT_EQ(viewer().delta.x, 2);
  EXPECT_EQ(viewer().cursor.x, width - 1);
  EXPECT_TRUE(h->contains("de topic: a line"));  // the text moved, not the cursor
  // Home takes the cursor to the left edge of the view without scrolling. The following Left
  // therefore scrolls back one column, from 2 to 1.
  h->press(kbHome);
  h->press(kbLeft);
  EXPECT_EQ(viewer().delta.x, 1);
  EXPECT_EQ(viewer().cursor.x, 0);
  // Goes to the last row of the view even though the topic has a single line.
  h->press(kbCtrlEnd);
  EXPECT_EQ(viewer().cursor.y, viewer().size.y - 1);
  h->press(kbDown);  // the topic is one line: nothing to scroll to
  EXPECT_EQ(viewer().delta.y, 0);
  h->press(kbCtrlHome);
  EXPECT_EQ(viewer().cursor.y, 0);
}

TEST_F(MyHelpViewerTest, PagingKeepsTheTextCursorInTheView) {
  showHelp(2080);
  h->press(kbPgDn);
  ASSERT_GT(viewer().delta.y, 0);
  EXPECT_EQ(viewer().cursor.y, 0);
  // Steps are measured from here. Down inside the view moves the cursor and leaves the text alone;
  // from the last row it scrolls the text by one line.
  const int top = viewer().delta.y;
  h->press(kbDown);
  EXPECT_EQ(viewer().cursor.y, 1);
  EXPECT_EQ(viewer().delta.y, top);
  h->press(kbCtrlEnd);
  h->press(kbDown);
  EXPECT_EQ(viewer().delta.y, top + 1);
}

TEST_F(MyHelpViewerTest, AClickSelectsAReferenceAndADoubleClickFollowsIt) {
  showHelp(2050);
  const auto third = h->find("Third");
  ASSERT_TRUE(third);
  // Clicks inside the word and later checks its first letter, so the reference is selected as a
  // whole. One click must not leave the topic.
  h->click(third->x + 2, third->y);
  EXPECT_EQ(viewer().selected, 3);
  EXPECT_EQ(viewer().currentContext(), 2050);
  EXPECT_EQ(h->attrAt(third->x, third->y), selectedColour);

  const auto second = h->find("Second");
  h->doubleClick(second->x, second->y);
  EXPECT_EQ(viewer().currentContext(), 2030);
}

TEST_F(MyHelpViewerTest, ResizingRewrapsTheTopic) {
  showHelp(2070);
  const int narrowLines = viewer().topic->numLines();
  // Only a topic that wraps to several lines can show that a wider view needs fewer.
  ASSERT_GT(narrowLines, 2);
  post(cmZoom);
  // Makes sure the zoom did widen the viewer; without that the comparison of line counts would
  // prove nothing.
  ASSERT_GT(viewer().size.x, 46);
  EXPECT_LT(viewer().topic->numLines(), narrowLines);
  // The scroll range has to follow the new wrapping, or the text could be scrolled past its new
  // end.
  EXPECT_EQ(viewer().limit.y, viewer().topic->numLines());
  EXPECT_TRUE(h->contains("the window has been zoomed to the full desktop."));
}

TEST_F(MyHelpViewerTest, CrossRefFollowsTheSelectedReferenceAndIndexShowsTheContents) {
  showHelp(2022);
  // Moves from the first reference, which leads to 2030, to the second, which leads to 2040.
  h->press(kbTab);
  post(cmCrossRef);
  EXPECT_EQ(viewer().currentContext(), 2040);
  post(cmHelpIndex);
  EXPECT_EQ(viewer().currentContext(), 1000);
  EXPECT_TRUE(h->contains("Contents: Open Book and Tile."));
}

TEST_F(MyHelpViewerTest, CrossRefIsEnabledOnlyForTopicsWithReferences) {
  showHelp(2022);
  // The set of enabled commands is shared by all views, so it is asked of TView and not of the
  // viewer. It must be brought up to date at each change of topic.
  EXPECT_TRUE(TView::commandEnabled(cmCrossRef));
  showHelp(0);
  EXPECT_FALSE(TView::commandEnabled(cmCrossRef));
  showHelp(4242);  // no topic at all
  EXPECT_FALSE(TView::commandEnabled(cmCrossRef));
  EXPECT_TRUE(h->contains("No help available in this context."));
}

// Files that are not help files, or are damaged, show the no-help topic and
// let every key work.
struct BadHelpFile {
  const char* label;
  // A function and not a path, so the file is made while its test runs and not when the list of
  // cases is set up. The lambdas must capture nothing to convert to this pointer.
  std::string (*make)();
};

// A valid file as bytes, so that a case can damage one thing and leave the rest intact.
std::string goodFileBytes() {
  const std::string path = writeHelpFile("good.hlp", sampleTopics());
  std::ifstream in(path, std::ios_base::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MyHelpViewerBadFile : public HelpTest, public ::testing::WithParamInterface<BadHelpFile> {};

TEST_P(MyHelpViewerBadFile, ShowsNoHelpAvailableAndNeverFails) {
  // There is no shared SetUp here, because each case starts the application on its own file.
  start(GetParam().make());
  showHelp(2022);
  EXPECT_TRUE(h->contains("No help available in this context."));
  EXPECT_FALSE(TView::commandEnabled(cmCrossRef));
  // The no-help topic has no references, so Tab and Enter are pressed with nothing to select or
  // follow.
  for (ushort key : {kbTab, kbShiftTab, kbEnter, kbDown, kbRight, kbEnd, kbCtrlEnd}) h->press(key);
  post(cmHelpIndex);
  // Posted straight into the event queue, so the viewer may receive it although the command is
  // disabled.
  post(cmCrossRef);
  post(cmHelpPrevious);
  const auto text = h->find("No help");
  ASSERT_TRUE(text);
  h->doubleClick(text->x, text->y);
  EXPECT_TRUE(h->contains("No help available in this context."));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MyHelpViewerBadFile,
    ::testing::Values(
        BadHelpFile{"missing", [] { return testFilePath("no-such-help.hlp"); }},
        BadHelpFile{"empty", [] { return writeBytes("empty.hlp", ""); }},
        BadHelpFile{"foreign", [] { return writeBytes("foreign.hlp", "\xE1\x32\x4D\x28 not a help file"); }},
        BadHelpFile{"header only", [] { return writeBytes("header.hlp", std::string("FBHF\4\0\0\0\x0C\0\0\0", 12)); }},
        BadHelpFile{"cut short",
                    [] {
                      const std::string b = goodFileBytes();
                      return writeBytes("short.hlp", b.substr(0, b.size() / 2));
                    }},
        BadHelpFile{"index points past the end",
                    [] {
                      std::string b = goodFileBytes();
                      // Sets the four bytes after the first eight, low byte first, to 0x7FFFFFFF,
                      // the largest signed 32-bit value and far beyond the end of the file.
                      b[8] = '\xFF', b[9] = '\xFF', b[10] = '\xFF', b[11] = '\x7F';
                      return writeBytes("pastend.hlp", b);
                    }},
        BadHelpFile{"topics of an unknown class",
                    [] {
                      std::string b = goodFileBytes();
                      // Changes each stored "THelpTopic" into "THelpTopiX". The length stays the
                      // same, so positions in the file remain right and only the class name is
                      // unknown. Moving on by one after each find lets the search reach the next
                      // name.
                      for (std::size_t at = 0; (at = b.find("THelpTopic", at)) != std::string::npos; ++at)
                        b[at + 9] = 'X';
                      return writeBytes("unknown.hlp", b);
                    }}),
    [](const auto& info) {
      // Spaces are not allowed in test names, so "header only" becomes header_only.
      std::string n = info.param.label;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace
