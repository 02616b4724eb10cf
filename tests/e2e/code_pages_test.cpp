// Books in other code pages in a real terminal: a Polish and a Russian book,
// built from UTF-8 sources by orvado-book, show every text in their own
// letters (the contents, the window title, the exercise, the answer boxes,
// "Close ...?" and the results report), and the letters typed into their
// gaps are taken and marked.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "code_page_books.h"
#include "player_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOrvado = ORVADO_PATH;
constexpr const char* kOrvadoBook = ORVADO_BOOK_PATH;

class CodePagesSession : public PlayerSession {
 protected:
  CodePagesSession() : PlayerSession("orvado-pages", {"GFHELP.HLP", "GFHINT.HNT"}) {}
  void SetUp() override {
    PlayerSession::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(buildBook(kOrvadoBook, dir_, "polski", kPolishSource, "JEZYK.BK"));
    ASSERT_TRUE(buildBook(kOrvadoBook, dir_, "russkij", kRussianSource, "RUSSKIJ.BK"));
    writePreferences("keep answers = yes\nname = Anna\n");
  }

  // The program on `book` in a pane of columns x rows, past its About box:
  // the contents of the book on the screen.
  std::vector<std::string> start(const std::string& book, int columns = 80, int rows = 25) {
    startInFolder(std::string(kOrvado) + " " + book + "; echo done; sleep 60", columns, rows);
    tmux().waitForText("About");
    tmux().sendKeys("Enter");
    return tmux().waitForText("Contents of Book");
  }
  std::vector<std::string> closeBox(const std::string& shown) {
    tmux().sendKeys("Enter");
    return tmux().waitFor([&shown](const auto& r) { return !anyRowHas(r, shown); });
  }
};

TEST_F(CodePagesSession, APolishBookShowsEveryTextInItsLettersAndTakesThemTyped) {
  auto rows = start("JEZYK.BK");
  EXPECT_TRUE(anyRowHas(rows, "Title: J\u0119zyk polski")) << screenText(rows);
  EXPECT_TRUE(anyRowHas(rows, "[-]J\u0119zyk polski"));
  EXPECT_TRUE(anyRowHas(rows, "\u2514[-]Zwierz\u0119ta i ro"));
  EXPECT_TRUE(anyRowHas(rows, "\u251C[ ]Zwierz\u0119ta w ogrodzie GF \u2592"))
      << "the tree's lines beside the book's letters";
  tmux().sendKeys("Down Down Enter");
  rows = tmux().waitForText("Wpisz nazw\u0119 zwierz\u0119cia.");
  EXPECT_TRUE(anyRowHas(rows, "\u2550 Zwierz\u0119ta w ogrodzie \u2550")) << "the window title";
  EXPECT_TRUE(anyRowHas(rows, "Powoli idzie po trawie \u25BA"));
  EXPECT_TRUE(anyRowHas(rows, "Na stawie p\u0142ywa bia\u0142y"));

  type("\u017B\u00F3\u0142w");
  tmux().sendKeys("M-c");
  rows = tmux().waitForText("Incorrect!");
  EXPECT_TRUE(anyRowHas(rows, "Check the capital letters.")) << screenText(rows);
  closeBox("Incorrect!");
  tmux().sendKeys("C-h");  // Ctrl+Backspace empties the answer
  type("\u017C\u00F3\u0142w");
  rows = tmux().waitForText("trawie \u25BA\u017C\u00F3\u0142w");
  tmux().sendKeys("M-c");
  tmux().waitForText("Correct!");
  closeBox("Correct!");

  tmux().sendKeys("Down");
  type("labedz");
  tmux().sendKeys("M-a");
  rows = tmux().waitForText("Mark for exercise:1/2");
  EXPECT_TRUE(anyRowHas(rows, "\u2550 Zwierz\u0119ta w ogrodzie \u2550")) << "the marks dialog's title";
  tmux().sendKeys("M-s");
  rows = tmux().waitForText("Correct Answers");
  EXPECT_TRUE(anyRowHas(rows, "\u0142ab\u0119d\u017A")) << screenText(rows);
  EXPECT_TRUE(anyRowHas(rows, "Area : Zwierz\u0119ta"));
  closeBox("Correct Answers");
  tmux().sendKeys("Escape");
  tmux().waitFor([](const auto& r) { return !anyRowHas(r, "Mark for exercise"); });

  tmux().sendKeys("M-F3");
  rows = tmux().waitForText("Close Zwierz\u0119ta w ogrodzie?");
  closeBox("Close Zwierz");
  tmux().sendKeys("Enter");  // the same row: the kept answers come back as the same letters
  rows = tmux().waitForText("trawie \u25BA\u017C\u00F3\u0142w_");
  EXPECT_TRUE(anyRowHas(rows, "bia\u0142y _labedz_")) << screenText(rows);

  saveResultsAs("results.txt");
  closeBox("Results saved");
  const std::string report = readFile((dir_ / "results.txt").string());
  EXPECT_NE(report.find("Book: \"J\u0119zyk polski\""), std::string::npos) << report;
  EXPECT_NE(report.find("Zwierz\u0119ta i ro\u015Bliny > Zwierz\u0119ta w ogrodzie"), std::string::npos) << report;
  EXPECT_NE(report.find("right       \"\u017C\u00F3\u0142w\""), std::string::npos) << report;
  EXPECT_NE(report.find("wrong       \"labedz\", accepted \"\u0142ab\u0119d\u017A\""), std::string::npos) << report;

  quit();
  const std::string printed = "cd " + dir_.string() + " && XDG_STATE_HOME=" + dir_.string() + "/state " + kOrvado +
                              " --results JEZYK.BK > printed 2> errors";
  EXPECT_EQ(std::system(printed.c_str()), 0) << readFile((dir_ / "errors").string());
  EXPECT_NE(readFile((dir_ / "printed").string()).find("accepted \"\u0142ab\u0119d\u017A\""), std::string::npos)
      << readFile((dir_ / "printed").string());
}

// The explanation of a Multi Choice choice is the book's text too.
TEST_F(CodePagesSession, AChoicesExplanationShowsInTheBooksLetters) {
  start("JEZYK.BK");
  tmux().sendKeys("Down Down Down Enter");
  auto rows = tmux().waitForText("Wybierz w\u0142a\u015Bciwe s\u0142owo.");
  const std::string choices = [&rows] {
    for (const auto& r : rows)
      if (r.find(" pije") != std::string::npos) return r;
    return std::string();
  }();
  // The choices are shuffled: the letter before " je" chooses it.
  const size_t at = choices.find(" je ");
  ASSERT_NE(at, std::string::npos) << screenText(rows);
  type(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(choices[at - 1])))));
  tmux().sendKeys("Enter M-c");
  rows = tmux().waitForText("Incorrect!");
  EXPECT_TRUE(anyRowHas(rows, "\u0179le: mleka si\u0119 nie je.")) << screenText(rows);
}

TEST_F(CodePagesSession, ARussianBookShowsItsLettersAndTakesThemTyped) {
  auto rows = start("RUSSKIJ.BK");
  EXPECT_TRUE(anyRowHas(rows, "Title: \u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u044F\u0437\u044B\u043A"))
      << screenText(rows);
  EXPECT_TRUE(anyRowHas(rows, "\u2514[-]\u0416\u0438\u0432\u043E\u0442\u043D\u044B\u0435"));
  tmux().sendKeys("Down Down Enter");
  rows = tmux().waitForText("\u0412\u043F\u0438\u0448\u0438\u0442\u0435");
  EXPECT_TRUE(anyRowHas(
      rows, "\u2550 \u041B\u0435\u0441\u043D\u044B\u0435 \u0436\u0438\u0432\u043E\u0442\u043D\u044B\u0435 \u2550"))
      << screenText(rows);
  type("\u0451\u0436\u0438\u043A");
  tmux().sendKeys("M-c");
  tmux().waitForText("Correct!");
  closeBox("Correct!");
  tmux().sendKeys("Down");
  type("\u0432\u043E\u043B\u043A");
  rows = tmux().waitForText("\u0421\u0435\u0440\u044B\u0439 \u25BA\u0432\u043E\u043B\u043A");
  tmux().sendKeys("M-a");
  tmux().waitForText("Mark for exercise:2/2");
}

// On a large screen as well: the contents and an exercise.
TEST_F(CodePagesSession, APolishBookOnALargeScreen) {
  auto rows = start("JEZYK.BK", 200, 60);
  EXPECT_TRUE(anyRowHas(rows, "Title: J\u0119zyk polski")) << screenText(rows);
  tmux().sendKeys("Down Down Enter");
  rows = tmux().waitForText("Wpisz nazw\u0119 zwierz\u0119cia.");
  type("\u017C\u00F3\u0142w");
  rows = tmux().waitForText("trawie \u25BA\u017C\u00F3\u0142w");
  tmux().sendKeys("M-c");
  tmux().waitForText("Correct!");
}

}  // namespace
}  // namespace e2e
