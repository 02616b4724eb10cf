#include "tv/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "controls_app.h"

namespace fs = std::filesystem;

namespace {

// A directory with two books (one with a lower-case extension), a text
// file, a subdirectory with a book, a broken link and a name that is not
// UTF-8. The dialog is centred: its list's cells start at screen (18, 9)
// in two columns of 15, the info pane's lines at rows 19 and 20.
class FileDialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    // Short, so the info pane shows the whole path.
    static int serial = 0;
    root = fs::temp_directory_path() / ("ofd" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    for (const char* name : {"a.BK", "b.bk", "c.txt", "sub/inner.BK", "bad\xFE.BK"})
      std::ofstream(root / name) << "12345";
    fs::create_symlink(root / "missing", root / "broken.BK");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  TFileDialog* make() {
    dialog = new TFileDialog("*.BK", "Open Book", "~B~ook to open", fdOpenButton | fdHelpButton, 1);
    dialog->directory = root;
    dialog->readDirectory();
    return dialog;
  }
  void run() {
    runInApp([this] {
      result = desk().execView(dialog);
      chosen = dialog->fileName();
      TObject::destroy(dialog);
      dialog = nullptr;
    });
  }
  std::string item(int column, int row) const { return cells(19 + 15 * column, 9 + row, 8); }
  std::string input() const { return dialog->fileNameLine->data; }

  fs::path root;
  TFileDialog* dialog = nullptr;
  std::string chosen;
};

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectoriesInACentredDialog) {
  make();
  run();
  EXPECT_EQ(dialog->size, (TPoint{49, 19}));
  EXPECT_EQ(dialog->origin, (TPoint{15, 2}));
  EXPECT_TRUE(h.contains(" Open Book "));
  EXPECT_EQ(input(), "*.BK");
  EXPECT_EQ(item(0, 0), "a.BK    ");
  EXPECT_EQ(item(0, 1), "b.bk    ");
  EXPECT_EQ(item(0, 2), "sub/    ");
  EXPECT_EQ(item(0, 3), "../     ");
  EXPECT_EQ(dialog->fileList->range, 4);
  EXPECT_EQ(h.charAt(32, 9), 0xB3);
  EXPECT_TRUE(h.contains("Open"));
  EXPECT_TRUE(h.contains("Cancel"));
  EXPECT_TRUE(h.contains("Help"));
  EXPECT_NE(h.line(19).find(root.string() + "/*.BK"), std::string::npos);
  h.press(kbEsc);
  EXPECT_EQ(result, cmCancel);
}

TEST_F(FileDialogTest, TypingAWildcardRefiltersInsteadOfEnding) {
  make();
  run();
  h.type("*.*");
  h.press(kbEnter);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(item(0, 2), "c.txt   ");
  EXPECT_EQ(input(), "*.*");
  EXPECT_NE(h.line(19).find("/*.*"), std::string::npos);
}

TEST_F(FileDialogTest, ADirectoryNameDescendsAndAFileNameEnds) {
  make();
  run();
  h.type("sub");
  h.press(kbEnter);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(item(0, 0), "inner.BK");
  EXPECT_NE(h.line(19).find((root / "sub").string() + "/*.BK"), std::string::npos);
  h.type("inner.BK");
  h.press(kbEnter);
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(chosen, (root / "sub" / "inner.BK").string());
}

TEST_F(FileDialogTest, TheListsFocusFillsTheNameLineAndTheInfoPane) {
  make();
  run();
  h.press(kbTab);
  EXPECT_EQ(input(), "a.BK");
  EXPECT_NE(h.line(20).find("a.BK"), std::string::npos);
  EXPECT_NE(h.line(20).find("        5  "), std::string::npos);
  EXPECT_NE(h.charAt(62, 20), ' ');  // the time's last digit, just inside the frame
  EXPECT_EQ(h.charAt(63, 20), 0xBA);
  h.press(kbDown);
  h.press(kbDown);
  EXPECT_EQ(input(), "sub/*.BK");
  EXPECT_NE(h.line(20).find("Directory"), std::string::npos);
  h.press(kbEnter);  // Open, the default: descends
  EXPECT_EQ(result, -1);
  EXPECT_EQ(item(0, 0), "inner.BK");
  h.press(kbDown);  // "..": back up
  h.press(kbSpace);
  EXPECT_EQ(item(0, 0), "a.BK    ");
}

TEST_F(FileDialogTest, LettersTypedInTheListJumpToMatchingNames) {
  make();
  run();
  h.press(kbTab);
  h.type("SU");
  EXPECT_EQ(input(), "sub/*.BK");
  h.type("x");  // no name starts with "sux": stays
  EXPECT_EQ(input(), "sub/*.BK");
  h.press(kbBack);
  h.press(kbBack);
  h.type("b");
  EXPECT_EQ(input(), "b.bk");
  h.press(kbEsc);
  EXPECT_EQ(result, cmCancel);
}

TEST_F(FileDialogTest, ADoubleClickOnAFileChoosesIt) {
  make();
  run();
  h.doubleClick(20, 10);
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(chosen, (root / "b.bk").string());
}

TEST_F(FileDialogTest, ABareNameTakesTheWildcardsExtension) {
  make();
  run();
  h.type("newbook");
  h.press(kbEnter);
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(chosen, (root / "newbook.BK").string());
}

TEST_F(FileDialogTest, ANameInNoDirectoryIsRefusedWithAMessage) {
  make();
  run();
  h.type("nowhere/x.BK");
  h.press(kbEnter);
  EXPECT_TRUE(h.contains("Invalid file name."));
  h.press(kbEnter);
  EXPECT_FALSE(h.contains("Invalid file name."));
  EXPECT_EQ(result, -1);
  h.press(kbEsc);
  EXPECT_EQ(result, cmCancel);
}

// A pattern typed for a folder that does not exist names that folder.
TEST_F(FileDialogTest, APatternInAFolderThatDoesNotExistNamesTheFolder) {
  make();
  run();
  h.type("nowhere/*.BK");
  h.press(kbEnter);
  EXPECT_TRUE(h.contains("There is no folder")) << h.screenText();
  EXPECT_TRUE(h.contains((root / "nowhere").string() + ".")) << "named whole, without a slash after it";
  h.press(kbEnter);
  EXPECT_EQ(dialog->directory, root) << "the dialog stays where it was";
  h.press(kbEsc);
}

// Run by the application, as the program runs it, the dialog stands in
// front of the desktop: the message its valid() shows there must come to
// the front, drawn and focused, all the same.
TEST_F(FileDialogTest, TheMessageOfADialogRunByTheApplicationIsDrawnInFront) {
  make();
  runInApp([this] {
    result = app().execView(dialog);
    TObject::destroy(dialog);
    dialog = nullptr;
  });
  h.type("nowhere/x.BK");
  h.press(kbEnter);
  const auto message = h.find("Invalid file name.");
  ASSERT_TRUE(message) << h.screenText();
  const auto ok = h.find(" OK ");
  ASSERT_TRUE(ok);
  EXPECT_EQ(h.attrAt(ok->x + 1, ok->y), 0x2F) << "the box's button is in the focused, selected colour";
  h.press(kbEnter);
  EXPECT_FALSE(h.contains("Invalid file name."));
  EXPECT_EQ(result, -1);
  h.press(kbEsc);
  EXPECT_EQ(result, cmCancel);
}

TEST_F(FileDialogTest, AnUnreadableDirectoryShowsEmptyWithTheReason) {
  make();
  dialog->directory = root / "gone";
  dialog->readDirectory();
  run();
  EXPECT_EQ(item(0, 0), "../     ");
  EXPECT_NE(h.line(20).find("Cannot read: No such file or directory"), std::string::npos);
  h.press(kbEsc);
}

// UTF-8 names: what takes no single column on the screen (these CJK
// characters) shows as '?', and chosen or typed as shown they name the
// real file. Names sort by their letters, an accented one beside its plain
// letter, and those of other scripts after the Latin ones.
TEST_F(FileDialogTest, NamesBeyondTheScreensCharactersAreShownWithQuestionMarksAndCanBeChosen) {
  std::ofstream(root / "caf\xC3\xA9.BK") << "x";               // café
  std::ofstream(root / "\xE6\x97\xA5\xE6\x9C\xAC.BK") << "x";  // two CJK characters
  fs::create_directories(root / "\xE6\x97\xA5" / "deep");
  std::ofstream(root / "\xE6\x97\xA5" / "in.BK") << "x";
  make();
  run();
  EXPECT_EQ(item(0, 2), "caf\x82.BK ");
  EXPECT_EQ(item(0, 3), "??.BK   ");
  h.press(kbTab);  // the list: its first entry fills the name line
  for (int i = 0; i < 3; ++i) h.press(kbDown);
  EXPECT_EQ(input(), "??.BK");
  h.press(kbEnter);
  EXPECT_EQ(result, cmFileOpen) << "a name with '?' shown is no wildcard";
  EXPECT_EQ(chosen, (root / "\xE6\x97\xA5\xE6\x9C\xAC.BK").string());

  make();
  run();
  h.type("caf\xC3\xA9.BK");  // é arrives as its code page 437 byte
  h.press(kbEnter);
  EXPECT_EQ(chosen, (root / "caf\xC3\xA9.BK").string());

  result = -1;
  make();
  run();
  h.press(kbTab);
  for (int i = 0; i < 5; ++i) h.press(kbDown);  // the directory "?", after sub
  EXPECT_EQ(input(), "?/*.BK");
  h.press(kbEnter);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(item(0, 0), "in.BK   ");
  h.press(kbEsc);
}

// A name in letters code page 437 lacks shows in them, in the list, the
// name line and the info pane; the line holds its nearest letters (Ł as
// L), so typing L finds it, and the real file is what is opened.
TEST_F(FileDialogTest, NamesShowInTheirOwnLettersAndOpenTheRealFile) {
  const std::string lodz = "\u0141\u00F3d\u017A.BK";
  std::ofstream(root / lodz) << "12345";
  fs::create_directories(root / "\u017B\u00F3\u0142w");
  std::ofstream(root / "\u017B\u00F3\u0142w" / "in.BK") << "x";
  make();
  run();
  EXPECT_NE(h.line(11).find("   " + lodz + "      \u2502"), std::string::npos) << h.line(11);
  EXPECT_NE(h.line(13).find("\u017B\u00F3\u0142w/"), std::string::npos);
  h.press(kbTab);
  h.type("l");
  EXPECT_EQ(input(),
            "L\xA2"
            "dz.BK")
      << "its code page 437 form";
  EXPECT_NE(h.line(6).find("   " + lodz + " "), std::string::npos) << "the name line shows the real letters";
  EXPECT_NE(h.line(20).find(lodz), std::string::npos) << "and so does the info pane";
  h.press(kbEnter);
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(chosen, (root / lodz).string());

  result = -1;
  make();
  run();
  h.press(kbTab);
  h.type("z");  // the directory Żółw
  EXPECT_EQ(input(), "Z\xA2lw/*.BK");
  h.press(kbEnter);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(item(0, 0), "in.BK   ");
  EXPECT_NE(h.line(19).find("\u017B\u00F3\u0142w/*.BK"), std::string::npos) << "the path in its own letters";
  h.press(kbEsc);
}

// A proposed name (Save results proposes one from the book's title) is a
// name as the system has it: it comes back in its letters, not as the
// code page 437 form the line edits.
TEST_F(FileDialogTest, AProposedNameComesBackInItsOwnLetters) {
  make();
  char proposed[MAXPATH] = "results-J\u0119zyk_polski.txt";
  dialog->setData(proposed);
  EXPECT_EQ(input(), "results-Jezyk_polski.txt");
  std::vector<char> buf(MAXPATH);
  dialog->getData(buf.data());
  EXPECT_EQ(std::string(buf.data()), (root / "results-J\u0119zyk_polski.txt").string());
  dialog->fileNameLine->setText("other.txt");  // typed over: the typed name
  dialog->getData(buf.data());
  EXPECT_EQ(std::string(buf.data()), (root / "other.txt").string());
  TObject::destroy(dialog);
}

TEST_F(FileDialogTest, GetDataGivesTheFullPath) {
  make();
  dialog->fileNameLine->setText("a.BK");
  EXPECT_EQ(dialog->dataSize(), MAXPATH);
  std::vector<char> buf(MAXPATH);
  dialog->getData(buf.data());
  EXPECT_EQ(std::string(buf.data()), (root / "a.BK").string());
  char pattern[MAXPATH] = "*.txt";
  dialog->setData(pattern);
  EXPECT_EQ(dialog->wildCard, "*.txt");
  EXPECT_EQ(dialog->fileList->range, 3);  // c.txt, sub, ..
  TObject::destroy(dialog);
}

}  // namespace
