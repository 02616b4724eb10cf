// A book in another code page in the real application: its texts show in
// their letters wherever they appear, and the letters typed into it go in
// as the bytes of its page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "book/book_code_page.h"
#include "book/book_writer.h"
#include "codec/utf8.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/question_helpers.h"
#include "kinds_app.h"
#include "support/user_dirs.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"

namespace {

// A book of `page` with one Gap Fill exercise of letter-only gaps.
std::string gapBook(uint16_t page, const char* title, std::vector<std::pair<const char*, const char*>> questions) {
  auto body = [title, questions](opstream& os) {
    GapFillListEx ex;
    ex.width = 40;
    ex.title.assign(title);
    for (const auto& [text, answer] : questions)
      ex.addQuestion(new GapFillQstn(qtest::shapeOf(72), qtest::gapDataOf(text, {qtest::gapOf({answer}, title)}), 0));
    os.writePointer(&ex);
  };
  BookWriter w;
  const CodePageWords words = codePageWords(*codec::findCodePage(page));
  w.section("Book", 1, words.info1, words.info2, words.info3);
  w.exercise(title, "GapFillListEx", body);
  return w.bytes();
}

class BookCodePageTest : public KindsAppTest {
 protected:
  BookCodePageTest() {
    useTemporaryUserDirs();
    // Polish in code page 852: Zwierzęta, żółw, łabędź.
    dir.write("POLISH.BK", gapBook(852, "Zwierz\xA9ta",
                                   {{"Idzie _.", "\xBE\xA2\x88w"},
                                    {"P\x88ywa _.",
                                     "\x88"
                                     "ab\xA9"
                                     "d\xAB"}}));
    // Russian in code page 866: ёжик.
    dir.write("RUSSIAN.BK", gapBook(866, "\x85\xA6\xA8\xAA", {{"_ \xA6\xA8\xA2\xA5\xE2.", "\xF1\xA6\xA8\xAA"}}));
    // Code page 437 and 850: á, and ø, which only 850 holds.
    dir.write("SPANISH.BK", gapBook(437, "Palabras", {{"Es _.", "m\xA0s"}}));
    dir.write("NORSK.BK", gapBook(850, "Ord",
                                  {{"En _.",
                                    "\x9B"
                                    "y"}}));
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
  }
  void open(const char* book) {
    openThroughFileDialog(book);
    h().press(kbDown);
    h().press(kbEnter);
    ASSERT_NE(dynamic_cast<TExerciseWindow*>(app()->deskTop->current), nullptr);
  }
};

TEST_F(BookCodePageTest, APolishExerciseShowsAndTakesItsLetters) {
  open("POLISH.BK");
  EXPECT_TRUE(h().contains("\u2550 Zwierz\u0119ta \u2550")) << "the window title\n" << h().screenText();
  EXPECT_TRUE(h().contains("P\u0142ywa ___"));
  h().type("\u017B\u00F3\u0142w");
  EXPECT_TRUE(h().contains("Idzie \u25BA\u017B\u00F3\u0142w_"));
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Check the capital letters.")) << h().screenText();
  h().press(kbAltS);  // Show: the accepted answers and the gap's area
  EXPECT_TRUE(h().contains("Correct Answers"));
  EXPECT_TRUE(h().contains("\u017C\u00F3\u0142w"));
  EXPECT_TRUE(h().contains("Area : Zwierz\u0119ta"));
  h().press(kbEnter);
  h().press(kbCtrlBack);
  h().type("\u017C\u00F3\u0142w");
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  h().press(kbEnter);
  h().press(kbAltF3);
  EXPECT_TRUE(h().contains("Close Zwierz\u0119ta?"));
  h().press(kbEsc);
}

// A letter the book's page lacks is refused as such, not taken for another.
TEST_F(BookCodePageTest, ALetterThePageLacksIsRefused) {
  open("POLISH.BK");
  h().type("\u044F");  // я is in no Polish page
  EXPECT_TRUE(h().contains("This character cannot be typed here."));
  EXPECT_TRUE(h().contains("Idzie \u25BA___"));
  h().advance(std::chrono::seconds(3));
  h().type("\u00E9");  // é is: 852 holds it, and it is a letter
  EXPECT_TRUE(h().contains("Idzie \u25BA\u00E9_")) << h().screenText();
}

TEST_F(BookCodePageTest, ARussianExerciseTakesItsLetters) {
  open("RUSSIAN.BK");
  EXPECT_TRUE(h().contains("\u2550 \u0415\u0436\u0438\u043A \u2550"));
  h().type("\u0451\u0436\u0438\u043A");
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!")) << h().screenText();
}

// Beside a Polish book the learner's name takes Polish letters: the report
// and the preferences have it as typed.
TEST_F(BookCodePageTest, TheLearnersNameIsTypedInTheLettersOfTheBookInFront) {
  const std::filesystem::path config = useTemporaryUserDirs() / "config" / "orvado" / "orvado.conf";
  std::filesystem::remove(config);
  open("POLISH.BK");
  h().type("\u017C\u00F3\u0142w");
  h().press(kbAltC);
  h().press(kbEnter);
  h().press(kbAltF);
  h().type("s");
  ASSERT_TRUE(h().contains("Your name goes into the report.")) << h().screenText();
  h().type("\u0141ucja \u017Bak");
  EXPECT_FALSE(h().contains("This character cannot be typed here."));
  EXPECT_TRUE(h().contains("\u0141ucja \u017Bak")) << h().screenText();
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Save Results")) << h().screenText();
  h().type("raport.txt");
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Results saved in")) << h().screenText();
  std::ifstream report(dir.path() / "raport.txt");
  std::string first;
  std::getline(report, first);
  EXPECT_EQ(first, "Results of \u0141ucja \u017Bak");
  std::ifstream preferences(config);
  std::stringstream kept;
  kept << preferences.rdbuf();
  EXPECT_NE(kept.str().find("name = \u0141ucja \u017Bak\n"), std::string::npos) << kept.str();
}

// Romanian ș ț come with a comma below or a cedilla, by keyboard and by
// book; each page holds one form, and the other typed is the same letter.
TEST_F(BookCodePageTest, RomanianSAndTWithACommaOrACedillaAreOneLetter) {
  const struct {
    uint16_t page;
    const char* answer;  // UTF-8, as the book holds it
    const char* typed;
  } cases[] = {
      {28606, "\u0219tiin\u021B\u0103", "\u015Ftiin\u0163\u0103"},  // știință in the book, typed ştiinţă
      {852, "\u015Ftiin\u0163\u0103", "\u0219tiin\u021B\u0103"},    // ştiinţă in the book, typed știință
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const codec::CodePage& page = *codec::findCodePage(c.page);
    std::string answer;
    for (std::size_t at = 0; c.answer[at] != '\0';) {
      const codec::Utf8Char ch = codec::decodeUtf8(c.answer, at);
      answer += static_cast<char>(page.fromUnicode(ch.scalar).value_or('?'));
      at += ch.length;
    }
    dir.write("ROMANA.BK", gapBook(c.page, "Cuvinte", {{"Avem _.", answer.c_str()}}));
    open("ROMANA.BK");
    h().type(c.typed);
    EXPECT_FALSE(h().contains("This character cannot be typed here.")) << h().screenText();
    EXPECT_TRUE(h().contains(std::string("Avem \u25BA") + c.answer)) << h().screenText();
    h().press(kbAltC);
    EXPECT_TRUE(h().contains("Correct!")) << h().screenText();
    harness.reset();
    startPastAbout();
  }
}

// A terminal that sends Alt+A as á: in a gap it is the letter, not Mark
// all.
TEST_F(BookCodePageTest, AnAccentedLetterIsALetterNotAnAltKey) {
  open("SPANISH.BK");
  h().type("m\u00E1s");
  EXPECT_FALSE(h().contains("Mark for exercise"));
  EXPECT_TRUE(h().contains("Es \u25BAm\u00E1s"));
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
}

// ø, which code page 437 lacks (the letter such a terminal sends for
// Alt+X), goes into a book of 850.
TEST_F(BookCodePageTest, ALetterOfThePageBeyondCodePage437GoesIn) {
  open("NORSK.BK");
  h().type("\u00F8y");
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!")) << h().screenText();
}

// The pick list shows its words in small letters of the book's page and
// inserts them as stored.
TEST_F(BookCodePageTest, ThePickListShowsTheWordsInTheBooksLetters) {
  dir.write("CAPITALS.BK", gapBook(852, "Miasta",
                                   {{"Jad\xA9 do _.",
                                     "\x9D\xA2"
                                     "d\xAB"},
                                    {"Mieszkam w _.", "Krakowie"}}));
  gfOptions.mode = GFOptions::matching;
  openThroughFileDialog("CAPITALS.BK");
  h().press(kbDown);
  h().press(kbEnter);  // the pick list opens beside the window, with the focus
  EXPECT_TRUE(h().contains("krakowie")) << h().screenText();
  EXPECT_TRUE(h().contains("\u0142\u00F3d\u017A")) << "Łódź in small letters";
  const auto krakow = h().find("krakowie");
  const auto lodz = h().find("\u0142\u00F3d\u017A");
  ASSERT_TRUE(krakow && lodz);
  EXPECT_LT(krakow->y, lodz->y) << "k before ł, as the letters go";
  h().press(kbDown);  // the pick list has the focus: ł\u00F3d\u017A
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Jad\u0119 do _\u0141\u00F3d\u017A_")) << "inserted, and on to the next gap\n"
                                                                  << h().screenText();
}

TEST_F(BookCodePageTest, InsertCharacterOffersThePagesLetters) {
  open("POLISH.BK");
  h().press(kbF2);
  EXPECT_TRUE(h().contains("\u0119 \u2502 \u0142 \u2502 \u00F3 \u2502 \u017A \u2502 \u017C")) << h().screenText();
  h().type("zz");  // ź, then ż
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Idzie \u25BA\u017C_"));
}

}  // namespace
