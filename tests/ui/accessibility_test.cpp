// A learner who listens to the screen or reads it in braille, or who needs
// no colours or no blinking, in the real application: the cursor visits
// status-line messages with "Screen reader" on, the countdown warns and
// blinks only when wanted, NO_COLOR starts in monochrome.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/preferences.h"
#include "core/random.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "support/user_dirs.h"
#include "tv/accessibility.h"
#include "views/ex_indicator.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr int statusRow = 24;
constexpr uchar blinkBit = 0x80;

class AccessibilityTest : public KindsAppTest {
 protected:
  AccessibilityTest() : previous(setRandomSource([] { return int16_t(0); })) {
    dir.write("KINDS.BK", kindsBook());
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
  }
  // The preferences chosen here must not reach the next test.
  ~AccessibilityTest() override {
    setRandomSource(previous);
    fs::remove(PreferencesFile::defaultPath());
  }

  void choose(bool screenReader, bool blinking = true) {
    Preferences p;
    p.screenReader = screenReader;
    p.blinkingCountdown = blinking;
    app()->applyAccessibility(p);
    h().settle();
  }
  // The Gap Fill exercise, its cursor in the first gap.
  void openGaps() {
    openThroughFileDialog("KINDS.BK");
    h().press(kbDown);
    h().press(kbEnter);
    ASSERT_NE(dynamic_cast<TExerciseWindow*>(app()->deskTop->current), nullptr);
  }
  void restart() {
    harness.reset();
    startPastAbout();
  }
  // The countdown's figures on the exercise window's bottom edge.
  std::optional<TPoint> countdown() { return h().find(" 00:"); }

  RandomSource previous;
};

// A refused key's reason: with "Screen reader" the cursor goes to it, so that
// it is read, and comes back to the gap at the next key. Without, it stays.
TEST_F(AccessibilityTest, TheCursorVisitsARefusedKeysReasonWithAScreenReader) {
  for (const bool reader : {true, false}) {
    SCOPED_TRACE(reader ? "screen reader" : "no screen reader");
    choose(reader);
    openGaps();
    const TPoint gap = h().cursor();
    ASSERT_TRUE(h().cursorVisible());
    h().type("7");
    ASSERT_TRUE(h().line(statusRow).find("Only letters") != std::string::npos) << h().line(statusRow);
    if (reader) {
      EXPECT_EQ(h().cursor(), (TPoint{1, statusRow})) << "on the message's first letter";
      EXPECT_FALSE(h().cursorVisible());
    } else {
      EXPECT_EQ(h().cursor(), gap);
    }
    h().type("g");
    EXPECT_EQ(h().cursor(), (TPoint{gap.x + 1, gap.y})) << "back in the gap, after the letter";
    EXPECT_TRUE(h().cursorVisible());
    restart();
  }
}

// The message goes after its time; the cursor with it.
TEST_F(AccessibilityTest, TheVisitEndsWhenTheMessageGoes) {
  choose(true);
  openGaps();
  const TPoint gap = h().cursor();
  h().type("7");
  ASSERT_EQ(h().cursor(), (TPoint{1, statusRow}));
  h().advance(seconds(3));
  EXPECT_EQ(h().line(statusRow).find("Only letters"), std::string::npos);
  EXPECT_EQ(h().cursor(), gap);
  EXPECT_TRUE(h().cursorVisible());
}

// The last 30 seconds: said on the status line, and blinking only when
// blinking is wanted and no screen reader follows the screen.
TEST_F(AccessibilityTest, TheCountdownWarnsOfItsLastSecondsAndBlinksOnlyWhenWanted) {
  const struct {
    bool screenReader, blinking, blinks;
  } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "reader " << c.screenReader << ", blinking " << c.blinking);
    gfOptions.timerFlags = 1;
    gfOptions.minutes = 1;
    choose(c.screenReader, c.blinking);
    openGaps();
    h().advance(seconds(20));
    std::optional<TPoint> at = countdown();
    ASSERT_TRUE(at);
    EXPECT_EQ(h().attrAt(at->x + 1, at->y) & blinkBit, 0) << "40 seconds left";
    EXPECT_EQ(h().line(statusRow).find(TExIndicator::lastSecondsWarning), std::string::npos);
    h().advance(seconds(12));
    at = countdown();
    ASSERT_TRUE(at);
    EXPECT_EQ((h().attrAt(at->x + 1, at->y) & blinkBit) != 0, c.blinks);
    EXPECT_NE(h().line(statusRow).find(TExIndicator::lastSecondsWarning), std::string::npos);
    if (c.screenReader) {
      EXPECT_EQ(h().cursor(), (TPoint{1, statusRow}));
    }
    h().advance(seconds(3));
    EXPECT_EQ(h().line(statusRow).find(TExIndicator::lastSecondsWarning), std::string::npos) << "said once";
    h().advance(seconds(30));
    EXPECT_TRUE(h().contains("You have run out of time"));
    restart();
  }
}

// The learner's choices in Options / Preferences take effect at once and
// are kept.
TEST_F(AccessibilityTest, TheChoicesInPreferencesTakeEffectAndAreKept) {
  h().press(kbAltO);
  h().type("p");
  ASSERT_TRUE(h().contains("Screen reader"));
  h().press(kbTab);    // past the name to Keep my answers
  h().press(kbTab);    // Screen reader
  h().press(kbSpace);  // checked
  h().press(kbDown);
  h().press(kbSpace);  // Blinking countdown unchecked
  h().press(kbTab);
  h().press(kbDown);  // High contrast
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Screen reader"));
  EXPECT_EQ(app()->coloursShown(), Colours::highContrast);
  EXPECT_TRUE(TAccessibility::screenReader);
  EXPECT_FALSE(TAccessibility::countdownBlinks());
  EXPECT_EQ(h().attrAt(0, 0), 0x0F) << "the menu bar in high contrast";
  PreferencesFile kept;
  kept.load();
  EXPECT_TRUE(kept.values().screenReader);
  EXPECT_FALSE(kept.values().blinkingCountdown);
  EXPECT_EQ(kept.values().colours, Colours::highContrast);
}

}  // namespace

namespace {

// NO_COLOR, set and not empty, starts the run in monochrome; the preferences
// file is neither read for it nor changed. Empty, it asks for nothing.
class NoColourTest : public AppFixture {
 protected:
  ~NoColourTest() override { ::unsetenv("NO_COLOR"); }
};

TEST_F(NoColourTest, AnyValueButEmptyStartsInMonochromeForThisRunOnly) {
  const fs::path conf = useTemporaryUserDirs() / "config" / "orvado" / "orvado.conf";
  fs::create_directories(conf.parent_path());
  fs::remove(conf);
  const struct {
    const char* value;
    bool monochrome;
  } cases[] = {{"1", true}, {"no", true}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ::setenv("NO_COLOR", c.value, 1);
    startPastAbout();
    EXPECT_EQ(h().driver().monochromeShown(), c.monochrome);
    EXPECT_EQ(app()->coloursShown() == Colours::monochrome, c.monochrome);
    EXPECT_EQ(TProgram::appPalette, c.monochrome ? apMonochrome : apColor);
    EXPECT_EQ(h().attrAt(0, 5), c.monochrome ? 0x07 : 0x71) << "the desktop";
    EXPECT_FALSE(fs::exists(conf)) << "nothing written";
    harness.reset();
  }
}

// Colours chosen in the preferences are shown, NO_COLOR or not.
TEST_F(NoColourTest, ColoursChosenInThePreferencesWin) {
  ::setenv("NO_COLOR", "1", 1);
  startPastAbout();
  ASSERT_TRUE(h().driver().monochromeShown());
  h().press(kbAltO);
  h().type("p");
  h().press(kbAltH);  // High contrast
  h().press(kbEnter);
  EXPECT_FALSE(h().driver().monochromeShown());
  EXPECT_EQ(app()->coloursShown(), Colours::highContrast);
  fs::remove(PreferencesFile::defaultPath());
}

}  // namespace
