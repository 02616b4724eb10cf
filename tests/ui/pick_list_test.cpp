// The Matching mode's pick list beside a Gap Fill window in the real
// application: its place, its words, Insert, Up and Down, and closing.
#include <gtest/gtest.h>

#include "book/book_writer.h"
#include "core/random.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/question_helpers.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"
#include "views/pick_list.h"

namespace {

// Book
//  └ Wide   Gap Fill 74 columns wide: 1 a long sentence whose gap comes
//           after column 61 (ran)  2 "He _ home." (went)
std::string wideBook() {
  auto wide = [](opstream& os) {
    GapFillListEx ex;
    ex.width = 74;
    ex.title.assign("Wide");
    ex.addQuestion(new GapFillQstn(
        qtest::shapeOf(72),
        qtest::gapDataOf("The quick brown fox jumped over the lazy dog and then it _ away.", {qtest::gapOf({"ran"})}),
        0));
    ex.addQuestion(new GapFillQstn(qtest::shapeOf(72), qtest::gapDataOf("He _ home.", {qtest::gapOf({"went"})}), 0));
    os.writePointer(&ex);
  };
  BookWriter w;
  w.section("Book");
  w.exercise("Wide", "GapFillListEx", wide);
  return w.bytes();
}

// Drives the Matching pick list by keyboard in a running application and checks the screen text
// and the desktop's views. The constructor makes each random draw 0, writes two books and selects
// Matching with no timer flags; openGapFill then opens a book and the row one Down below the
// start. pickLists scans the desktop and, as a side effect, stores the exercise window it meets in
// exerciseWindow, so a test must call it or onlyPickList before using that field.
class PickListTest : public KindsAppTest {
 protected:
  // Every draw 0: the pick list takes the first answer of every gap.
  PickListTest() : previous(setRandomSource([] { return int16_t(0); })) {
    dir.write("KINDS.BK", kindsBook());
    dir.write("LONG.BK", longTitleBook());
    // The whole struct is reset first; done after the next two lines, it would wipe the mode they
    // choose.
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
    gfOptions.mode = GFOptions::matching;
  }
  // Without this the constant source would stay installed for later tests in the same process.
  ~PickListTest() override { setRandomSource(previous); }

  TExerciseWindow* openGapFill(const char* book = "KINDS.BK") {
    openThroughFileDialog(book);
    h().press(kbDown);
    h().press(kbEnter);
    return exerciseWindow;
  }
  std::vector<TPickListDialog*> pickLists() {
    std::vector<TPickListDialog*> found;
    app()->deskTop->forEach([&](TView* v) {
      if (auto* p = dynamic_cast<TPickListDialog*>(v)) found.push_back(p);
      if (auto* w = dynamic_cast<TExerciseWindow*>(v)) exerciseWindow = w;
    });
    return found;
  }
  // Null stands for none as well as for several, so a non-null result also proves that there is
  // just one.
  TPickListDialog* onlyPickList() {
    auto lists = pickLists();
    return lists.size() == 1 ? lists[0] : nullptr;
  }

  TExerciseWindow* exerciseWindow = nullptr;
  RandomSource previous;
};

TEST_F(PickListTest, OpensBesideTheWindowWithTheWordsInLowerCase) {
  openGapFill();
  TPickListDialog* list = onlyPickList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(exerciseWindow, nullptr);
  EXPECT_EQ(list->origin.x, exerciseWindow->origin.x + exerciseWindow->size.x);
  EXPECT_EQ(list->origin.y, exerciseWindow->origin.y);
  EXPECT_EQ(app()->deskTop->current, list);
  EXPECT_TRUE(h().contains(" Verbs "));
  EXPECT_TRUE(h().contains("Answers:"));
  // Shown in lower case and sorted so: the stored "Play" between "goes" and "sing".
  const auto play = h().find(" play ");
  const auto goes = h().find(" goes ");
  const auto sing = h().find(" sing ");
  ASSERT_TRUE(play && goes && sing);
  // Sorting by the stored bytes would put "Play" first, as capital P (0x50) comes before g (0x67).
  EXPECT_EQ(play->y, goes->y + 1);
  EXPECT_EQ(sing->y, goes->y + 2);
  EXPECT_FALSE(h().contains("Play"));
}

// Insert puts the word with its stored case into the current gap and makes
// the next gap current, as Down does; on the last gap it stays.
TEST_F(PickListTest, InsertPutsTheStoredWordAndMovesToTheNextGapAsDownDoes) {
  openGapFill();
  ASSERT_NE(onlyPickList(), nullptr);
  h().press(kbEnter);  // the focused word, "goes"
  EXPECT_TRUE(h().contains("He _goes_ to school."));
  EXPECT_TRUE(h().contains("They ►___")) << "the next gap is current";
  h().press(kbAltD);  // Down, to the last gap
  h().press(kbDown);
  h().press(kbAltI);  // Insert: "play", stored as "Play"
  EXPECT_TRUE(h().contains("and ►Play_ tennis.")) << "the stored case; the last gap stays current";
  h().press(kbAltU);  // Up, and Up again: back to the first gap
  h().press(kbAltU);
  h().press(kbAltU);  // nothing above it
  h().press(kbDown);
  h().press(kbAltI);  // "sing"
  EXPECT_TRUE(h().contains("He _sing_ to school."));
  EXPECT_TRUE(h().contains("They ►___"));
}

// A window too wide for the list beside it is narrowed, so that the list
// covers none of its text: the current gap stays in view.
TEST_F(PickListTest, AWindowTooWideForTheListBesideItIsNarrowedSoTheGapStaysInView) {
  dir.write("WIDE.BK", wideBook());
  openGapFill("WIDE.BK");
  TPickListDialog* list = onlyPickList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(exerciseWindow, nullptr);
  EXPECT_EQ(list->origin.x + list->size.x, app()->deskTop->size.x);
  EXPECT_EQ(exerciseWindow->origin.x + exerciseWindow->size.x, list->origin.x) << "side by side";
  const auto gap = h().find("►___");
  ASSERT_TRUE(gap) << h().screenText();
  EXPECT_LT(gap->x, list->origin.x) << "the current gap is not under the list";
  h().press(kbAltD);
  h().press(kbAltU);
  EXPECT_TRUE(h().contains("►___")) << h().screenText();
}

TEST_F(PickListTest, MarkingWorksWhileThePickListHasTheFocus) {
  openGapFill();
  ASSERT_EQ(app()->deskTop->current, onlyPickList());
  h().press(kbEnter);  // "goes" into the first gap, and on to the second
  h().press(kbAltU);
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  h().press(kbEsc);
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("Mark for exercise:"));
  EXPECT_TRUE(h().contains("1/3"));
  h().press(kbEsc);
}

TEST_F(PickListTest, AtTheRightEdgeThePickListIsPushedLeftAndReacceptingBringsItForward) {
  gfOptions.mode = GFOptions::standard;
  openGapFill();
  // This call also fills exerciseWindow, which the next lines need.
  ASSERT_TRUE(pickLists().empty());
  ASSERT_NE(exerciseWindow, nullptr);
  TExerciseWindow* w = exerciseWindow;
  runInApp([w] { w->moveTo(50, 2); });

  h().press(kbAltO);
  h().type("g");
  h().press(kbDown);
  h().press(kbDown);  // Matching
  h().press(kbEnter);
  TPickListDialog* list = onlyPickList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->origin.x + list->size.x, app()->deskTop->size.x);
  EXPECT_EQ(list->origin.y, 2);

  // With the list still current, the final check would pass even if accepting the options did
  // nothing.
  runInApp([w] { w->select(); });
  ASSERT_EQ(app()->deskTop->current, w);
  h().press(kbAltO);
  h().type("g");
  h().press(kbEnter);
  EXPECT_EQ(onlyPickList(), list) << "no second pick list";
  EXPECT_EQ(app()->deskTop->current, list);
}

TEST_F(PickListTest, ClosingThePickListByHandLetsTheNextStartBuildANewOne) {
  openGapFill();
  TPickListDialog* first = onlyPickList();
  ASSERT_NE(first, nullptr);
  h().press(kbAltF3);
  EXPECT_TRUE(pickLists().empty());
  ASSERT_EQ(app()->deskTop->current, exerciseWindow);
  h().press(kbAltO);
  h().type("g");
  h().press(kbEnter);
  // Only the count is compared, since a new dialog may get the address of the closed one.
  EXPECT_EQ(pickLists().size(), 1u);
}

TEST_F(PickListTest, ClosingTheWindowClosesItsPickList) {
  openGapFill();
  ASSERT_NE(onlyPickList(), nullptr);
  TExerciseWindow* w = exerciseWindow;
  // Alt+F3 closes the current window, which would otherwise be the pick list.
  runInApp([w] { w->select(); });
  h().press(kbAltF3);
  ASSERT_TRUE(h().contains("Close Verbs?"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Close Verbs?"));
  // pickLists writes this field only when it finds a window, so clearing it first makes the null
  // check below prove that the window is gone.
  exerciseWindow = nullptr;
  EXPECT_TRUE(pickLists().empty());
  EXPECT_EQ(exerciseWindow, nullptr);
  EXPECT_FALSE(h().contains("Answers:"));
}

TEST_F(PickListTest, ALongTitleIsCutToFifteenCharacters) {
  openGapFill("LONG.BK");
  TPickListDialog* list = onlyPickList();
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->title, "Irregular verbs");
}

TEST_F(PickListTest, NoWordsOpenNoPickList) {
  // The mode is still Matching, so the word count alone keeps the list away.
  gfOptions.words = 0;
  openGapFill();
  EXPECT_TRUE(pickLists().empty());
}

}  // namespace
