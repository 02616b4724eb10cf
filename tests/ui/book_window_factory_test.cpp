// Turning a contents row into an exercise window, with kinds whose
// factories succeed, refuse or are missing.
#include "book/exercise_window_factory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "book/book_tree.h"
#include "book/book_writer.h"
#include "book/exercise.h"
#include "book/registry.h"
#include "book/test_exercise.h"
#include "book_files.h"
#include "tv/window.h"

namespace {

// Raised by the view's constructor and lowered by its destructor, so a value other than zero after
// a test step means a view, and the exercise it owns, was left behind.
int viewsAlive = 0;
TRect lastViewBounds;
TRect lastWindowBounds;
std::string lastTitle;
int lastNumber = 0;

class TCountedView : public TView {
 public:
  TCountedView(const TRect& r, Exercise* e) : TView(r), exercise(e) { ++viewsAlive; }
  ~TCountedView() override {
    delete exercise;
    --viewsAlive;
  }
  Exercise* exercise;
};

// Records the bounds it was given, because the tests check the geometry the caller worked out
// rather than the view itself.
TView* countedView(const TRect& bounds, Exercise* exercise) {
  lastViewBounds = bounds;
  return new TCountedView(bounds, exercise);
}
// A view factory that cannot use the exercise deletes it.
TView* refusingView(const TRect&, Exercise* exercise) {
  delete exercise;
  return nullptr;
}
TWindow* plainWindow(const TRect& bounds, const char* title, int number, TView* view) {
  lastWindowBounds = bounds;
  // A null title becomes a visible marker, since a std::string cannot be assigned from null and
  // the tests must tell null from an empty title.
  lastTitle = title ? title : "(null)";
  lastNumber = number;
  auto* window = new TWindow(bounds, title, wnNoNumber);
  window->insert(view);
  return window;
}
// Returns null without touching the view, which leaves its destruction to the caller.
TWindow* noWindow(const TRect&, const char*, int, TView*) { return nullptr; }

VKXRegistry good("GoodKind", countedView, plainWindow);
VKXRegistry withoutView("ViewlessKind", refusingView, plainWindow);
VKXRegistry withoutWindow("WindowlessKind", countedView, noWindow);

std::vector<std::string> reported;
void report(const char* message) { reported.emplace_back(message); }

// The width is captured by value because the returned function outlives this call. The exercise
// itself only has to live while it is written to the stream.
std::function<void(opstream&)> exerciseOfWidth(uint16_t width) {
  return [=](opstream& os) {
    TestExercise ex(width);
    os.writePointer(&ex);
  };
}

// Row numbers follow the order of writing: 0 is the section, 1 to 3 the three kinds registered
// above, 4 a kind stored under TestExercise's own name, and 5 an untitled exercise of width 30.
class WindowFactoryTest : public ::testing::Test {
 protected:
  WindowFactoryTest() {
    reported.clear();
    setLoadErrorReporter(report);
    BookWriter w;
    w.section("Book");
    w.exercise("Good", "GoodKind", exerciseOfWidth(50));
    w.exercise("Viewless", "ViewlessKind", exerciseOfWidth(50));
    w.exercise("Windowless", "WindowlessKind", exerciseOfWidth(50));
    w.exercise("Factories missing", TestExercise::name, exerciseOfWidth(50));
    w.exercise(nullptr, "GoodKind", exerciseOfWidth(30));
    path = writeTempFile(w.bytes());
    tree = std::make_unique<BookTree>(path.c_str());
    EXPECT_TRUE(tree->load());
  }
  ~WindowFactoryTest() override {
    setLoadErrorReporter(nullptr);
    std::remove(path.c_str());
  }
  // The tree only supplies the position and code page; the exercise is read again from the file at
  // that path, so the file must still exist when a row is opened.
  TWindow* openRow(int row) {
    return createExerciseWindow(path.c_str(), tree->nodeAt(row)->data->filePos, tree->codePage());
  }

  std::string path;
  std::unique_ptr<BookTree> tree;
};

TEST_F(WindowFactoryTest, WindowIsAsWideAsTheExerciseAndAsksForANumber) {
  TWindow* window = openRow(1);
  ASSERT_NE(window, nullptr);
  // An exercise 50 wide gets a view of 51 columns, from 1 to 52, and a window of 53, which leaves
  // one column on either side for the frame.
  EXPECT_EQ(lastViewBounds, TRect(1, 1, 52, 19));
  EXPECT_EQ(lastWindowBounds, TRect(0, 0, 53, 20));
  EXPECT_EQ(lastTitle, "Good");
  EXPECT_EQ(lastNumber, -1);
  EXPECT_EQ(viewsAlive, 1);
  // Destroying the window destroys the view inserted in it, and with it the exercise, so the count
  // must return to zero.
  TObject::destroy(window);
  EXPECT_EQ(viewsAlive, 0);
  EXPECT_TRUE(reported.empty());
}

TEST_F(WindowFactoryTest, BlockWithoutTitleGivesAnEmptyTitle) {
  TWindow* window = openRow(5);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(lastTitle, "");
  // The width follows this exercise and not the earlier ones: 30 + 3 = 33 columns, with the height
  // still 20.
  EXPECT_EQ(lastWindowBounds, TRect(0, 0, 33, 20));
  TObject::destroy(window);
}

TEST_F(WindowFactoryTest, SectionsOpenNothingAndSayNothing) {
  EXPECT_EQ(openRow(0), nullptr);
  EXPECT_TRUE(reported.empty());
}

TEST_F(WindowFactoryTest, RefusedViewOrWindowGivesNoWindowAndLeavesNothingBehind) {
  EXPECT_EQ(openRow(2), nullptr);
  EXPECT_EQ(openRow(3), nullptr);
  EXPECT_EQ(viewsAlive, 0) << "the view of a window that was never made is destroyed";
  EXPECT_TRUE(reported.empty()) << "out of memory is not a load error";
}

TEST_F(WindowFactoryTest, KindWithoutFactoriesIsUnableToLoad) {
  EXPECT_EQ(openRow(4), nullptr);
  EXPECT_EQ(reported, std::vector<std::string>{"Unable to load."});
}

TEST_F(WindowFactoryTest, VanishedBookIsUnableToLoadAndWithoutReporterSilent) {
  // The tree was loaded before the file went, so the row still has a position and the failure
  // comes from opening the book again.
  std::remove(path.c_str());
  EXPECT_EQ(openRow(1), nullptr);
  EXPECT_EQ(reported, std::vector<std::string>{"Unable to load."});
  // With no reporter set the same failure must still return null, and the count of one shows that
  // nothing was added to the list.
  setLoadErrorReporter(nullptr);
  EXPECT_EQ(openRow(1), nullptr);
  EXPECT_EQ(reported.size(), 1u);
}

}  // namespace
