/*
 * Lets the user pick a file by typing a name or choosing from the list of one folder. directory,
 * wildCard and fence are the shared state; after a change to them readDirectory brings the list,
 * the path line and the folder note into step. valid() judges the typed text: a wildcard or a
 * folder goes through changeTo and keeps the dialog open, and a path in an existing folder is
 * accepted. getData then resolves the same text again through fileName() and gives the full path.
 */
#include "tv/file_dialog.h"

#include <cstring>
#include <system_error>

#include "tv/button.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/msg_box.h"
#include "tv/static_text.h"

namespace fs = std::filesystem;

namespace {

// A name line holds any path the system can open.
constexpr int nameLength = MAXPATH - 1;
constexpr const char* outsideFence = "Choose a file in this folder.";

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The root stands in when the working directory cannot be read, so relative names still have an
// absolute folder to join.
fs::path currentDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? fs::path("/") : p;
}

// An error, such as a folder that may not be searched, counts as no directory instead of throwing.
bool isDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

// The note of one folder: blank while the dialog shows another.
class TFolderNote : public TStaticText {
 public:
  TFolderNote(const TRect& bounds, const TFileDialog& dialog) : TStaticText(bounds, ""), dialog_(dialog) {}
  void set(const std::string& note, const fs::path& folder) {
    text = note;
    folder_ = folder;
    drawView();
  }
  // Compared whenever the text is asked for, so the note comes back by itself when the dialog
  // returns to its folder.
  std::string getText() override { return dialog_.directory == folder_ ? text : std::string(); }

 private:
  const TFileDialog& dialog_;
  fs::path folder_;
};

TFileDialog::TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions,
                         uchar histId)
    : TWindowInit(&TDialog::initFrame),
      TDialog(TRect(15, 1, 64, 20), aTitle),
      wildCard(aWildCard ? aWildCard : "*"),
      directory(currentDirectory()) {
  options |= ofCentered;
  // The line gets the address of wildCard, not a copy, so the string must stay in place as long as
  // the line exists.
  fileNameLine = new TFileInputLine(TRect(3, 3, 31, 4), nameLength, &wildCard);
  insert(fileNameLine);
  insert(new TLabel(TRect(2, 2, 3 + cstrlen(inputName ? inputName : ""), 3), inputName, fileNameLine));
  insert(new THistory(TRect(31, 3, 34, 4), fileNameLine, histId));
  // A horizontal bar: it moves the focus by a column.
  auto* sb = new TScrollBar(TRect(3, 14, 34, 15));
  insert(sb);
  fileList = new TFileList(TRect(3, 6, 34, 14), sb);
  insert(fileList);
  insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));
  insertButtons(aOptions);
  infoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
  insert(infoPane);
  // The row between the list's scroll bar and the info pane.
  folderNote = new TFolderNote(TRect(2, 15, 47, 16), *this);
  insert(folderNote);
  selectNext(false);
  fileNameLine->setText(wildCard.c_str());
  // With fdNoLoadDir no folder is read here; keepWithin or a wildcard given to setData does it
  // later.
  if (!(aOptions & fdNoLoadDir)) readDirectory();
}

// The first button added is the default, whichever it is, and each one starts three rows below the
// last. With fdOKButton and fdHelpButton, OK is at row 3, Cancel at 6 and Help at 9.
void TFileDialog::insertButtons(ushort aOptions) {
  TRect r(35, 3, 46, 5);
  ushort flags = bfDefault;
  auto add = [&](const char* title, ushort command) {
    insert(new TButton(r, title, command, flags));
    flags = bfNormal;
    r.move(0, 3);
  };
  if (aOptions & fdOpenButton) add("~O~pen", cmFileOpen);
  if (aOptions & fdOKButton) add("O~K~", cmFileOpen);
  if (aOptions & fdReplaceButton) add("~R~eplace", cmFileReplace);
  if (aOptions & fdClearButton) add("~C~lear", cmFileClear);
  add("Cancel", cmCancel);
  if (aOptions & fdHelpButton) add("Help", cmHelp);
}

void TFileDialog::readDirectory() {
  // The last argument is false only when the dialog stands at the fence itself.
  fileList->readDirectory(directory, wildCard, fence.empty() || directory != fence);
  std::string shown = directory.string();
  // The root already ends in a slash: "/" stays as it is, while "/home" becomes "/home/" before
  // the wildcard is added.
  if (shown.empty() || shown.back() != '/') shown += '/';
  const std::string& error = fileList->error();
  // The wildcard is typed, in code page 437; the path is the system's.
  infoPane->setPath(shown + pathFromCp437(wildCard).string(), error.empty() ? std::string() : "Cannot read: " + error);
  folderNote->drawView();
}

void TFileDialog::showFolderNote(const std::string& text) {
  folderNote->set(text, directory);
  folderNote->readFirst();
}

// Room for the longest name getFileName writes, its terminator included.
ushort TFileDialog::dataSize() { return MAXPATH; }

void TFileDialog::getData(void* rec) { getFileName(static_cast<char*>(rec)); }

void TFileDialog::setData(void* rec) {
  const char* s = static_cast<const char*>(rec);
  // A null or empty record leaves the wildcard in the line.
  if (!s || !*s) return;
  // A path as the system names it, UTF-8, as getData gives it.
  std::string text(s, strnlen(s, MAXPATH));
  fileNameLine->setName(text);
  // Called for its effect, not its result: the wildcard's folder and pattern take over the list. A
  // plain name only fills the line.
  if (hasWildcard(text)) valid(cmFileInit);
}

std::string TFileDialog::typedName() const { return trim(fileNameLine->data); }

const TSearchRec* TFileDialog::listedEntry(const std::string& typed) const {
  // Different files may be shown alike, as '?' replaces what the screen lacks. The focused one
  // wins, then the first in the list.
  const TSearchRec* focused = fileList->entry(fileList->focused);
  if (focused && focused->shown == typed) return focused;
  for (const TSearchRec& r : fileList->entries())
    if (r.shown == typed) return &r;
  return nullptr;
}

// The name line's text as the system names it: the name the line was given
// while it still holds it, else the typed text read as code page 437.
fs::path TFileDialog::pathOf(const std::string& typed) const {
  if (typed == typedName()) return fs::path(trim(fileNameLine->name()));
  return pathFromCp437(typed);
}

// A name as the list shows it stands for the listed file, whose real name
// may hold characters the screen shows as '?'.
fs::path TFileDialog::resolve(const std::string& typed) const {
  // "docs/" is looked up as the listed "docs"; a lone "/" keeps its slash and stays the root.
  const bool asDirectory = typed.size() > 1 && typed.back() == '/';
  const TSearchRec* listed = listedEntry(asDirectory ? typed.substr(0, typed.size() - 1) : typed);
  fs::path p = listed ? fs::path(listed->name) : pathOf(typed);
  if (p.is_relative()) p = directory / p;
  // Folds the dots away: "../b" typed in /home/a gives /home/b.
  return p.lexically_normal();
}

std::string TFileDialog::fileName() const {
  fs::path p = resolve(typedName());
  // A bare name takes the wildcard's extension when there is no such file.
  const size_t dot = wildCard.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : wildCard.substr(dot + 1);
  std::error_code ec;
  // With "*.txt", a typed "notes" becomes "notes.txt" unless "notes" exists. "*.*" adds nothing,
  // since its extension is itself a wildcard.
  if (!p.has_extension() && !ext.empty() && !hasWildcard(ext) && !fs::exists(p, ec) && p.has_filename())
    p += "." + pathFromCp437(ext).string();
  return p.string();
}

// s needs MAXPATH bytes; a longer name is cut to MAXPATH - 1 and still terminated.
void TFileDialog::getFileName(char* s) {
  const std::string name = fileName();
  const size_t n = std::min(name.size(), static_cast<size_t>(MAXPATH - 1));
  std::memcpy(s, name.data(), n);
  s[n] = '\0';
}

void TFileDialog::keepWithin(const fs::path& root) {
  std::error_code ec;
  // Links are resolved here as well, because insideFence compares resolved paths with this one.
  fence = fs::weakly_canonical(root, ec);
  if (ec) fence = root.lexically_normal();
  directory = fence;
  readDirectory();
}

// Links are followed before comparing, so a link in the folder that points
// out of it leads nowhere.
bool TFileDialog::insideFence(const fs::path& p) const {
  if (fence.empty()) return true;
  std::error_code ec;
  // The weak form accepts a last part that does not exist yet, so the name of a new file can be
  // tested too.
  const fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return false;
  // Compared by path parts, not as text: with the fence /data/books, /data/books/a gives "a" and
  // passes, /data/bookshelf gives "../bookshelf" and fails. The fence itself gives "." and passes.
  const fs::path rel = real.lexically_relative(fence);
  return !rel.empty() && *rel.begin() != "..";
}

// Both checks come before any change, so a refused folder leaves the dialog as it was.
bool TFileDialog::changeTo(const fs::path& dir, const std::string& pattern) {
  if (!insideFence(dir)) {
    messageBox(outsideFence, mfError | mfOKButton);
    return false;
  }
  if (!isDirectory(dir)) {
    // The box's line holds 35 columns; a longer path keeps its end.
    fs::path named = dir.lexically_normal();
    if (!named.has_filename() && named.has_parent_path()) named = named.parent_path();
    messageBox(("There is no folder " + cp437PathDisplay(named.string(), 35) + ".").c_str(), mfError | mfOKButton);
    return false;
  }
  directory = dir.lexically_normal();
  // A path typed as "/home/a/" ends in an empty file name, and its parent is "/home/a". The root
  // has no relative part and is left alone.
  if (directory.has_relative_path() && directory.filename().empty()) directory = directory.parent_path();
  // Resolved like the fence, so that readDirectory recognises the fence even when it was reached
  // through a link.
  if (!fence.empty()) directory = fs::weakly_canonical(directory);
  wildCard = pattern;
  readDirectory();
  fileNameLine->setText(wildCard.c_str());
  return true;
}

bool TFileDialog::valid(ushort command) {
  // These commands need no file name, so the typed text is not looked at.
  if (command == cmValid || command == cmCancel || command == cmFileClear) return TDialog::valid(command);
  if (!TDialog::valid(command)) return false;
  const std::string typed = typedName();
  if (typed.empty()) return false;
  // A listed file may show a '?' in its name; such a text means the file, not a pattern.
  if (hasWildcard(typed) && listedEntry(typed) == nullptr) {
    const size_t slash = typed.rfind('/');
    const std::string pattern = slash == std::string::npos ? typed : typed.substr(slash + 1);
    const fs::path dir = slash == std::string::npos ? directory : resolve(typed.substr(0, slash + 1));
    changeTo(dir, pattern);
    // False even when the change worked: the dialog stays open to show the new list.
    return false;
  }
  const fs::path p = resolve(typed);
  if (isDirectory(p)) {
    changeTo(p, wildCard);
    return false;
  }
  // setData's check ends here, before a plain name could bring up an error box.
  if (command == cmFileInit) return false;
  if (!insideFence(p)) {
    messageBox(outsideFence, mfError | mfOKButton);
    return false;
  }
  // Only the folder must exist, not the file, so a new name is accepted.
  if (p.has_filename() && isDirectory(p.parent_path())) return true;
  messageBox("Invalid file name.", mfError | mfOKButton);
  return false;
}

void TFileDialog::handleEvent(TEvent& event) {
  TDialog::handleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        endModalOn(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    // The double click turns into a queued cmOK, on which TDialog::handleEvent ends a modal
    // dialog. It is queued before the clearing, which would lose the command.
    event = commandEvent(cmOK, event.message.infoPtr);
    putEvent(event);
    clearEvent(event);
  }
}
