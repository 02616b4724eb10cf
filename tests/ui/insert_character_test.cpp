// Insert character (F2): the letters beyond A to Z that the open exercise's
// answers use, put into the current answer space with one key or a click.
#include <gtest/gtest.h>

#include <string>

#include "book/book_writer.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/question_helpers.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"
#include "views/timer_options.h"

namespace {

// Answers with é è ç í, the capital É and the sign ¿, as code page 437
// bytes; the gaps take any character.
std::string accentsBook() {
  auto accents = [](opstream& os) {
    GapFillListEx ex;
    ex.width = 40;
    ex.title.assign("Accents");
    auto add = [&ex](const char* text, const char* answer) {
      ex.addQuestion(new GapFillQstn(qtest::shapeOf(72), qtest::gapDataOf(text, {qtest::gapOf({answer})}), 1));
    };
    add("Tu _ le the.",
        "pr\x82"
        "f\x8A"
        "res");
    add("Nous _ demain.", "commen\x87ons");
    add("_ est la.", "\x90lise");
    add("_ vienes?",
        "\xA8"
        "Cu\xA0ndo");  // á in code page 437
    os.writePointer(&ex);
  };
  BookWriter w;
  w.section("Book");
  w.exercise("Accents", "GapFillListEx", accents);
  return w.bytes();
}

class InsertCharacterTest : public KindsAppTest {
 protected:
  InsertCharacterTest() {
    dir.write("ACCENTS.BK", accentsBook());
    dir.write("KINDS.BK", kindsBook());
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
    mcOptions = TimerOptions{};
    mcOptions.timerFlags = 0;
  }
  void open(const char* book, int row) {
    openThroughFileDialog(book);
    for (int i = 0; i < row; ++i) h().press(kbDown);
    h().press(kbEnter);
    ASSERT_NE(dynamic_cast<TExerciseWindow*>(app()->deskTop->current), nullptr);
  }
  // The row of the dialog's letters, without the frame.
  std::string letters() {
    const auto at = h().find("Letters:");
    if (!at) return "no dialog";
    std::string s = row(at->y + 1);
    const size_t first = s.find_first_not_of(" \u2551", s.find("\u2551"));
    const size_t last = s.rfind("\u2551");
    return s.substr(first, last - first);
  }
};

TEST_F(InsertCharacterTest, F2ListsTheLettersTheAnswersUseSmallOnesFirst) {
  open("ACCENTS.BK", 1);
  EXPECT_NE(row(24).find("F2 Letters"), std::string::npos) << row(24);
  h().press(kbF2);
  EXPECT_TRUE(h().contains("Insert character"));
  EXPECT_EQ(letters().rfind("\u00E1 \u2502 \u00E7 \u2502 \u00E8 \u2502 \u00E9 \u2502 \u00C9 \u2502 \u00BF", 0), 0u)
      << letters() << "á ç è é, then the capital É, then ¿";
  h().press(kbEsc);
  EXPECT_FALSE(h().contains("Insert character"));
  EXPECT_TRUE(h().contains("Tu ►___ le the.")) << "nothing went in\n" << h().screenText();
}

// A plain letter goes to the letters made from it; Enter puts the one
// chosen into the gap as if typed, and the box opens there next time.
TEST_F(InsertCharacterTest, ALetterKeyFindsItsAccentedLettersAndEnterPutsOneIn) {
  open("ACCENTS.BK", 1);
  h().type("pr");
  h().press(kbF2);
  h().type("e");
  h().type("e");  // è, then é
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Insert character"));
  h().type("f");
  h().press(kbF2);
  h().press(kbLeft);  // from é, where it opened, back to è
  h().press(kbEnter);
  h().type("res");
  EXPECT_TRUE(h().contains("Tu \u25BApr\u00E9f\u00E8res_ le the.")) << h().screenText();
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
}

TEST_F(InsertCharacterTest, OneClickPutsALetterIn) {
  open("ACCENTS.BK", 1);
  h().press(kbDown);
  h().type("commen");
  h().press(kbF2);
  const auto cedilla = h().find("\u00E7 \u2502");
  ASSERT_TRUE(cedilla.has_value());
  h().click(cedilla->x, cedilla->y);
  EXPECT_FALSE(h().contains("Insert character"));
  h().type("ons");
  EXPECT_TRUE(h().contains("Nous \u25BAcommen\u00E7ons_ demain.")) << h().screenText();
}

// "F2 Letters" takes the room of the window's hint at 80 columns, so the
// status line shows it only where the box has letters to offer; F2 works
// everywhere.
TEST_F(InsertCharacterTest, TheStatusLineShowsTheKeyOnlyWhereTheAnswersUseSuchLetters) {
  const struct {
    const char* book;
    int row;
    bool shown;
  } cases[] = {
      {"ACCENTS.BK", 1, true},  // é è ç
      {"KINDS.BK", 1, false},   // Gap Fill answers in A to Z
      {"KINDS.BK", 2, false},   // Multi Choice, answered by letter
      {"KINDS.BK", 3, false},   // Transform wordings in A to Z
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.book) + " row " + std::to_string(c.row));
    open(c.book, c.row);
    EXPECT_EQ(row(24).find("F2 Letters") != std::string::npos, c.shown) << row(24);
    if (!c.shown) {
      EXPECT_NE(row(24).find("Alt-C Mark current  F10 Menu \u2502"), std::string::npos) << "the hint's room";
    }
    h().press(kbF2);
    EXPECT_TRUE(h().contains(c.shown ? "Insert character" : "no letters beyond A to Z.")) << h().screenText();
    h().press(kbEsc);
    h().press(kbAltX);
    if (!h().finished()) h().press(kbEnter);
    ASSERT_TRUE(h().finished());
    harness.reset();
    startPastAbout();
  }
}

TEST_F(InsertCharacterTest, TheMarkMenuHasItAndAChoiceExerciseNeedsNone) {
  open("KINDS.BK", 2);  // Choices
  h().press(kbAltM);
  EXPECT_TRUE(h().contains("Insert character...  F2"));
  h().press(kbEsc);
  h().press(kbF2);
  EXPECT_TRUE(h().contains("no letters beyond A to Z.")) << h().screenText();
}

}  // namespace
