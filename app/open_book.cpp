#include "app/open_book.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/answer_keeper.h"
#include "app/application.h"
#include "app/classroom_mode.h"
#include "app/data_files.h"
#include "app/error_dialog.h"
#include "app/file_choice.h"
#include "book/book_dialog.h"
#include "book/book_tree_list.h"
#include "book/exercise_window_factory.h"
#include "tv/file_dialog.h"
#include "tv/file_search.h"

namespace {

constexpr const char* bookPattern = "*.BK";
constexpr const char* sampleBooksNote = "No books here: these are the sample books.";
constexpr const char* unableToOpen = "Unable to open file";
constexpr uchar bookHistory = 1;
// Room for a file's name in the refusal; a longer path keeps its end.
constexpr std::size_t shownNameWidth = 48;

std::optional<std::string>& startupBook() {
  static std::optional<std::string> name;
  return name;
}

// The chosen file's name, or nothing when the dialog was cancelled. A
// learner who starts the installed player where there are no books is
// offered the sample books, and told why they are not the current
// folder's.
std::optional<std::string> chooseBook(TGapFillAp& app) {
  // Held while its folder is read: that may find no memory.
  TObjectHolder<TFileDialog> dialog(new TFileDialog(bookPattern, "Open Book", "Book to open",
                                                    fdOpenButton | fdHelpButton | fdNoLoadDir, bookHistory));
  const datafiles::BooksFolder folder = datafiles::folderToOpenBooksFrom();
  dialog->directory = folder.path;
  if (!fenceToBooks(*dialog.get())) {
    dialog->readDirectory();
    if (folder.samples) dialog->showFolderNote(sampleBooksNote);
  }
  return chooseFileName(app, dialog.release(), hcOpenBook);
}

}  // namespace

void openBook(TGapFillAp& app) {
  if (std::optional<std::string> name = chooseBook(app)) openBookFile(app, name->c_str());
}

std::string refusalText(const std::string& fileName, const std::string& problem) {
  std::string name = cp437PathDisplay(fileName, shownNameWidth);
  // A backslash would break the error dialog's line.
  std::replace(name.begin(), name.end(), '\\', '?');
  return std::string(unableToOpen) + "\\" + name + ": " + problem;
}

bool openBookFile(TGapFillAp& app, const char* fileName) {
  // Exercises that fail to open say why in the same dialog as everything
  // else.
  setLoadErrorReporter(&TErrorDialog::show);
  auto* built = new TBookDialog(fileName);
  // validView destroys a dialog whose book could not be read: the reason is
  // taken first.
  const std::string problem = built->list() ? built->list()->tree.problem : std::string();
  auto* dialog = static_cast<TBookDialog*>(app.validView(built));
  if (dialog == nullptr) {
    TErrorDialog::show(refusalText(fileName, problem).c_str());
    return false;
  }
  dialog->helpCtx = hcBookDialog;
  app.deskTop->insert(dialog);
  app.keeper().bookOpened(*dialog);
  app.updateCommands(1);
  return true;
}

void setStartupBook(const char* fileName) {
  if (fileName != nullptr) startupBook() = fileName;
  else startupBook().reset();
}

void openStartupBook(TGapFillAp& app) {
  std::optional<std::string> name = std::move(startupBook());
  startupBook().reset();
  if (name) openBookFile(app, name->c_str());
}
