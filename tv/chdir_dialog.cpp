/*
 * Lets the user pick a directory from a tree or type one. The tree's `current` is the directory on
 * show, and showDirectory keeps the input line in step with it. Browsing and Revert change just
 * the display; the process's working directory changes in valid, when the dialog is closed with
 * OK. Rows and buttons both ask for a move with cmChangeDir, which the dialog handles in one
 * place.
 */
#include "tv/chdir_dialog.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <system_error>

#include "tv/button.h"
#include "tv/file_search.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/msg_box.h"

namespace fs = std::filesystem;

namespace {

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool isDirectory(const fs::path& p) {
  // The error_code form returns false for a path that cannot be examined, where the other form
  // would throw.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Without a trailing separator, except for the root.
fs::path normal(const fs::path& p) {
  // "/home/docs/" keeps its last separator through lexically_normal and has an empty filename, so
  // the parent "/home/docs" is taken. "/" has no relative part and stays.
  fs::path n = p.lexically_normal();
  if (n.has_relative_path() && n.filename().empty()) n = n.parent_path();
  return n;
}

}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar) : TListViewer(bounds, 1, nullptr, aScrollBar) {}

// `dest` needs room for maxLen + 1 bytes, since strncpy adds no end mark to a text that fills it.
void TDirListBox::getText(char* dest, int item, int maxLen) {
  dest[0] = '\0';
  if (item < 0 || item >= static_cast<int>(rows.size()) || maxLen <= 0) return;
  const Row& row = rows[static_cast<size_t>(item)];
  std::strncpy(dest, (row.lines + cp437Display(row.name)).c_str(), static_cast<size_t>(maxLen));
  dest[maxLen] = '\0';
}

// Drawn in two parts because the branch lines are code page 437 bytes and the name is UTF-8.
// Scrolling uses up the lines first: with 7 characters of lines and a skip of 9, the name loses 2.
int TDirListBox::drawItemText(TDrawBuffer& b, int x, int item, const std::string&, int skip, uchar color, int width) {
  if (item < 0 || item >= static_cast<int>(rows.size())) return 0;
  const Row& row = rows[static_cast<size_t>(item)];
  const int drawn = b.moveStr(x, row.lines.c_str(), color, width, skip);
  const int nameSkip = std::max(skip - static_cast<int>(row.lines.size()), 0);
  return drawn + b.moveUtf8(x + drawn, row.name, color, width - drawn, nameSkip);
}

fs::path TDirListBox::directoryAt(int item) const {
  // An empty path for a row that does not exist; the dialog then finds it is no directory and says
  // so.
  if (item < 0 || item >= static_cast<int>(rows.size())) return {};
  return rows[static_cast<size_t>(item)].path;
}

// Passes the choice to the dialog, which reads the focused row back through directoryAt.
void TDirListBox::selectItem(int) { message(owner, evBroadcast, cmChangeDir, this); }

// The path from the root, each level two columns further in, then the
// subdirectories of the last one:
//   └─┬/
//     └─┬home
//       ├──docs
//       └──music
void TDirListBox::newDirectory(const fs::path& dir) {
  current = normal(dir);
  rows.clear();
  fs::path walked;
  std::vector<fs::path> levels;
  // "/home/docs" comes apart as "/", "home" and "docs", and `walked` grows into "/", "/home" and
  // "/home/docs", the full path of each level.
  for (const fs::path& part : current) {
    walked /= part;
    if (!part.empty()) levels.push_back(walked);
  }
  const std::vector<TSearchRec> subdirs = readSubdirectories(current);
  for (size_t i = 0; i < levels.size(); ++i) {
    const bool last = i + 1 == levels.size();
    // The root has no filename of its own, so the first level shows its whole path.
    const std::string name = i == 0 ? levels[i].string() : levels[i].filename().string();
    // The stem leading down is left out on the last level when no subdirectories follow.
    const char* branch = last && subdirs.empty() ? "\xC0\xC4\xC4" : "\xC0\xC4\xC2";
    rows.push_back({std::string(2 * i, ' ') + branch, name, levels[i]});
  }
  const std::string indent(2 * levels.size(), ' ');
  for (size_t i = 0; i < subdirs.size(); ++i) {
    const char* branch = i + 1 == subdirs.size() ? "\xC0\xC4\xC4" : "\xC3\xC4\xC4";
    rows.push_back({indent + branch, subdirs[i].name, current / subdirs[i].name});
  }
  // Back to the top before the range changes, so the old position cannot lie beyond a shorter
  // list. The focus then goes to the directory itself, the last of the levels.
  focused = 0;
  topItem = 0;
  setRange(static_cast<int>(rows.size()));
  focusItemNum(static_cast<int>(levels.size()) - 1);
  drawView();
}

TChDirDialog::TChDirDialog(ushort aOptions, ushort histId)
    : TWindowInit(&TDialog::initFrame), TDialog(TRect(16, 2, 64, 20), "Change Directory") {
  options |= ofCentered;
  // PATH_MAX counts the end mark, hence one less. The line is made first because its label and
  // history are tied to it.
  dirInput = new TNameInputLine(TRect(3, 3, 30, 4), PATH_MAX - 1);  // any path the system takes
  insert(dirInput);
  insert(new TLabel(TRect(2, 2, 17, 3), "Directory ~n~ame", dirInput));
  insert(new THistory(TRect(30, 3, 33, 4), dirInput, histId));
  auto* sb = new TScrollBar(TRect(32, 6, 33, 16));
  insert(sb);
  dirList = new TDirListBox(TRect(3, 6, 32, 16), sb);
  insert(dirList);
  insert(new TLabel(TRect(2, 5, 17, 6), "Directory ~t~ree", dirList));
  insert(new TButton(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault));
  chDirButton = new TButton(TRect(35, 9, 45, 11), "~C~hdir", cmChangeDir, bfNormal);
  insert(chDirButton);
  insert(new TButton(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal));
  if (aOptions & cdHelpButton) insert(new TButton(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal));
  selectNext(false);
  std::error_code ec;
  startDirectory = fs::current_path(ec);
  // Revert needs a directory to go back to even when the working directory cannot be read, for
  // instance because it was removed.
  if (ec) startDirectory = "/";
  if (!(aOptions & cdNoLoadDir)) showDirectory(startDirectory);
}

void TChDirDialog::showDirectory(const fs::path& dir) {
  dirList->newDirectory(dir);
  // Taken from the tree and not from `dir`, so that the line shows the normalized path.
  dirInput->setName(dirList->current.string());
}

fs::path TChDirDialog::typedDirectory() const {
  fs::path p = trim(dirInput->name());
  // A relative name starts from the directory on show, not the working directory: with "/home"
  // shown, "../etc" gives "/etc". An empty line gives the shown directory itself.
  if (p.is_relative()) p = dirList->current / p;
  return normal(p);
}

void TChDirDialog::handleEvent(TEvent& event) {
  // While the tree has the focus, Enter changes to its focused row.
  if (event.what == evBroadcast && event.message.infoPtr == dirList &&
      (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus))
    chDirButton->makeDefault(event.message.command == cmReceivedFocus);
  TDialog::handleEvent(event);
  // The Chdir button sends a command and a chosen row sends a broadcast, so both kinds are
  // accepted.
  const bool changeDir = (event.what == evCommand || event.what == evBroadcast) && event.message.command == cmChangeDir;
  if (changeDir) {
    // From the line when it has the focus, else the tree's focused row.
    const fs::path target = (dirInput->state & sfSelected) ? typedDirectory() : dirList->directoryAt(dirList->focused);
    if (isDirectory(target)) showDirectory(target);
    else messageBox("Invalid directory.", mfError | mfOKButton);
    clearEvent(event);
  } else if (event.what == evCommand && event.message.command == cmRevert) {
    // The working directory needs no restoring, as it stays unchanged until OK.
    showDirectory(startDirectory);
    clearEvent(event);
  }
}

bool TChDirDialog::valid(ushort command) {
  // Other commands, such as cancelling, leave the working directory alone and need no valid path.
  if (command != cmOK) return TDialog::valid(command);
  if (!TDialog::valid(command)) return false;
  std::error_code ec;
  const fs::path target = typedDirectory();
  // The comma runs the change first and then tests its error: a directory may exist and still
  // refuse entry. Returning false keeps the dialog open for another try.
  if (!isDirectory(target) || (fs::current_path(target, ec), ec)) {
    messageBox("Invalid directory.", mfError | mfOKButton);
    return false;
  }
  return true;
}
