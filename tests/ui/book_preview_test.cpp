// A book source shown by the player without a book file: a quiz imported
// from GIFT text, compiled in memory as `orvado SOURCE.book` does, its
// contents shown and its questions answered and marked.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/book_preview.h"
#include "app/open_book.h"
#include "app_fixture.h"
#include "core/random.h"
#include "tools/orvado-book/import_command.h"
#include "tv/memory_files.h"

namespace {

// Every kind of question the importer takes, and one it leaves out.
constexpr const char* kQuiz =
    "$CATEGORY: $course$/Verbs\n"
    "\n"
    "::Habit::Every morning my father {=reads#Right: a habit. ~is reading#Not now. ~read} the paper.\n"
    "\n"
    "The past of \"go\" is \"goed\".{F#It is irregular.#Right: it is \"went\".}\n"
    "\n"
    "::Fly::Last summer we (fly) {=flew} to Rome.\n"
    "\n"
    "Match {=a -> 1 =b -> 2}\n";

class BookPreviewTest : public AppFixture {
 protected:
  // Every draw 32767: the shuffle keeps the book's order.
  BookPreviewTest() : previous(setRandomSource([] { return int16_t(32767); })) {
    const std::string gift = dir.write("quiz.gift", kQuiz);
    std::ostringstream out, err;
    EXPECT_EQ(booksource::runImport(gift, "quiz.book", out, err), 0) << err.str();
    std::ostringstream problems;
    EXPECT_TRUE(compileForPreview("quiz.book", problems)) << problems.str();
    EXPECT_EQ(problems.str(), "");
    setStartupBook("quiz.book");
    startPastAbout();
  }
  ~BookPreviewTest() override {
    setStartupBook(nullptr);
    forgetFilesInMemory();
    setRandomSource(previous);
  }

  void openRow(int downs) {
    for (int i = 0; i < downs; ++i) h().press(kbDown);
    h().press(kbEnter);
  }

  RandomSource previous;
};

TEST_F(BookPreviewTest, TheSourcesContentsAreShownWithoutABookFile) {
  ASSERT_TRUE(h().contains("Contents of Book"));
  EXPECT_TRUE(h().contains("Title: quiz"));
  EXPECT_TRUE(h().contains("File: quiz.book"));
  EXPECT_EQ(contentsRow(0), "[-]quiz");
  EXPECT_EQ(contentsRow(1), " \xC0[-]Verbs");
  // The dialog opens wide enough for every title, with the kind at the right.
  EXPECT_TRUE(h().contains("   \u251C[ ]Choose the answer MC ")) << h().screenText();
  EXPECT_TRUE(h().contains("   \u2514[ ]Type the answer   GF "));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".BK") << "a preview writes no book";
}

TEST_F(BookPreviewTest, ItsMultiChoiceQuestionsAreAnsweredAndMarked) {
  openRow(2);
  ASSERT_TRUE(h().contains("Every morning my father"));
  h().type("a");
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("my father ►reads____ the paper."));
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  h().press(kbEsc);
  h().press(kbDown);
  h().type("a");  // "True": the importer lists True first
  h().press(kbEnter);
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("Mark for exercise:1/2"));
}

TEST_F(BookPreviewTest, ItsShortAnswersAreTypedAndMarked) {
  openRow(3);
  ASSERT_TRUE(h().contains("Last summer we (fly)"));
  h().type("flew");
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  h().press(kbEsc);
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("Mark for exercise:1/1"));
}

}  // namespace
