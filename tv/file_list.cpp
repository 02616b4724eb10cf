/*
 * Passes the user's place in a directory listing to the views around it by broadcasts to their
 * owner. Reading a directory replaces the listing, resets the place and focuses the first entry;
 * focusItem then sends a pointer to that entry, from which the name line takes its text and the
 * info pane a copy. The pointer leads into the listing itself and is good only until the next
 * read, so a receiver must not keep it.
 */
#include "tv/file_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "tv/group.h"
#include "tv/screen_characters.h"

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar) : TListViewer(bounds, 2, nullptr, aScrollBar) {}

// Null for an index outside the listing, which is how an empty list reaches the receivers of
// cmFileFocused.
const TSearchRec* TFileList::entry(int item) const {
  if (item < 0 || item >= static_cast<int>(listing.entries.size())) return nullptr;
  return &listing.entries[static_cast<size_t>(item)];
}

void TFileList::focusItem(int item) {
  TListViewer::focusItem(item);
  message(owner, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(entry(item)));
}

void TFileList::setState(ushort aState, bool enable) {
  TListViewer::setState(aState, enable);
  // Coming into the list shows its focused entry in the name line at once.
  if (aState == sfFocused && enable)
    message(owner, evBroadcast, cmFileFocused, const_cast<TSearchRec*>(entry(focused)));
}

// dest needs room for maxLen characters and the terminator, which strncpy leaves out when the text
// fills maxLen.
void TFileList::getText(char* dest, int item, int maxLen) {
  dest[0] = '\0';
  const TSearchRec* r = entry(item);
  if (!r || maxLen <= 0) return;
  const std::string text = r->directory ? r->shown + "/" : r->shown;
  std::strncpy(dest, text.c_str(), static_cast<size_t>(maxLen));
  dest[maxLen] = '\0';
}

int TFileList::drawItemText(TDrawBuffer& b, int x, int item, const std::string&, int skip, uchar color, int width) {
  const TSearchRec* r = entry(item);
  if (r == nullptr) return 0;
  return b.moveUtf8(x, r->directory ? r->name + "/" : r->name, color, width, skip);
}

// Focuses the first match in list order: files come first, so "s" finds setup.txt before src/.
// Without a match the focus stays.
bool TFileList::searchFor(const std::string& prefix) {
  for (size_t i = 0; i < listing.entries.size(); ++i) {
    const std::string& name = listing.entries[i].shown;
    if (name.size() < prefix.size()) continue;
    bool same = true;
    for (size_t k = 0; k < prefix.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(name[k])) == std::tolower(static_cast<unsigned char>(prefix[k]));
    if (same) {
      focusItemNum(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

void TFileList::handleEvent(TEvent& event) {
  if (event.what == evKeyDown && (state & sfFocused)) {
    const auto ch = static_cast<uchar>(event.keyDown.charScan.charCode);
    if (event.keyDown.keyCode == kbBack && !typed.empty()) {
      typed.pop_back();
      if (!typed.empty()) searchFor(typed);
      clearEvent(event);
      return;
    }
    if (ch > ' ' && ch != 0x7F) {
      // A letter is kept only if some name goes on with it: when main.c is the sole entry, typing
      // m, x, a leaves "ma".
      if (searchFor(typed + static_cast<char>(ch))) typed += static_cast<char>(ch);
      clearEvent(event);
      return;
    }
  }
  // Other keys and clicks start the search afresh; broadcasts leave it alone.
  if (event.what == evKeyDown || event.what == evMouseDown) typed.clear();
  TListViewer::handleEvent(event);
}

void TFileList::selectItem(int item) {
  if (const TSearchRec* r = entry(item)) message(owner, evBroadcast, cmFileDoubleClicked, const_cast<TSearchRec*>(r));
}

void TFileList::readDirectory(const std::filesystem::path& dir, const std::string& wildCard, bool withParent) {
  listing = ::readDirectory(dir, wildCard);
  if (!withParent) std::erase_if(listing.entries, [](const TSearchRec& r) { return r.directory && r.name == ".."; });
  typed.clear();
  // The old place may lie past the end of the new listing, so it is reset before setRange.
  focused = 0;
  topItem = 0;
  setRange(static_cast<int>(listing.entries.size()));
  // The null broadcast makes the info pane drop the entry of the directory shown before.
  if (range > 0) focusItem(0);
  else message(owner, evBroadcast, cmFileFocused, nullptr);
  drawView();
}

// Keeps the pointer, not a copy: the string must outlive this line, and a changed wildcard counts
// from the next focused entry on.
TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen, const std::string* aWildCard)
    : TNameInputLine(bounds, aMaxLen), wildCard(aWildCard) {
  eventMask |= evBroadcast;
}

void TFileInputLine::handleEvent(TEvent& event) {
  TNameInputLine::handleEvent(event);
  // While the line is selected the user may be typing in it, so the list must not overwrite it. A
  // null entry leaves the text as it was.
  if (event.what == evBroadcast && event.message.command == cmFileFocused && !(state & sfSelected) &&
      event.message.infoPtr) {
    const auto* r = static_cast<const TSearchRec*>(event.message.infoPtr);
    // The wildcard was typed, in code page 437; the name is the system's.
    if (r->directory) setName(r->name + "/" + (wildCard ? pathFromCp437(*wildCard).string() : std::string()));
    else setName(r->name);
    // Not selected, so nothing shows as marked.
    selStart = selEnd = 0;
    drawView();
  }
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

TPalette& TFileInfoPane::getPalette() const {
  static TPalette palette("\x1E", 1);
  return palette;
}

void TFileInfoPane::setPath(const std::string& utf8Path, const std::string& aProblem) {
  path = utf8Path;
  problem = aProblem;
  drawView();
}

namespace {

// The fields add up to 16 blanks, 9 columns of size, 2 blanks and 19 for a time such as "Jan 15,
// 2024  09:30". A size of more than 9 digits pushes the time to the right.
std::string describe(const TSearchRec& r) {
  char size[16];
  if (r.directory) std::snprintf(size, sizeof size, "%9s", "Directory");
  else std::snprintf(size, sizeof size, "%9ju", r.size);
  char when[32] = "";
  std::tm tm{};
  if (!r.directory && localtime_r(&r.time, &tm)) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::snprintf(when, sizeof when, "%s %2d, %04d  %02d:%02d", months[tm.tm_mon % 12], tm.tm_mday, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min);
  }
  // Size, date and time after the name's 16 columns fill the pane's 46.
  return std::string(16, ' ') + size + "  " + when;
}

// One less than the blanks describe puts first, so a long name stays apart from the size.
constexpr int nameColumns = 15;

}  // namespace

void TFileInfoPane::draw() {
  const uchar color = getColor(1)[0];
  TDrawBuffer b;
  // The end of a long path matters most.
  const int length = static_cast<int>(screenCharacters(path).size());
  const int room = std::max(size.x - 2, 0);
  b.moveChar(0, ' ', color, size.x);
  // A path of 60 characters in a pane 48 wide has room for 46, so its first 14 are skipped.
  b.moveUtf8(1, path, color, size.x - 1, std::max(length - room, 0));
  writeLine(0, 0, size.x, 1, b);
  b.moveChar(0, ' ', color, size.x);
  // An unreadable directory lists only "..": its reason matters more.
  if (!problem.empty() && (!hasEntry || shownEntry.name == "..")) b.moveUtf8(1, problem, color, size.x - 1);
  else if (hasEntry) {
    b.moveStr(1, describe(shownEntry).c_str(), color, size.x - 1);
    b.moveUtf8(1, shownEntry.name, color, std::min(nameColumns, size.x - 1));
  }
  writeLine(0, 1, size.x, 1, b);
  for (int y = 2; y < size.y; ++y) {
    b.moveChar(0, ' ', color, size.x);
    writeLine(0, y, size.x, 1, b);
  }
}

void TFileInfoPane::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused) {
    hasEntry = event.message.infoPtr != nullptr;
    // A copy, since draw may run after the list has replaced its entries. After a null the old
    // copy stays, but draw tests hasEntry first.
    if (hasEntry) shownEntry = *static_cast<const TSearchRec*>(event.message.infoPtr);
    drawView();
  }
}
