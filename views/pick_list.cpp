/*
 * Shows a sorted list of words beside an exercise view and passes the learner's actions on to that
 * view. The dialog does not change the exercise itself: buttons, a selected list item and marking
 * commands all become messages to the view. The words are sorted and displayed in small letters,
 * but the one sent is the stored string. When the dialog closes it tells the view, and on shutdown
 * it lets go of both the words and the view.
 */
#include "views/pick_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"

// Compares the words as shown first and falls back on the base class for a tie. A null key counts
// as an empty word.
int TPickListWords::compare(void* key1, void* key2) {
  const char* a = key1 ? static_cast<const char*>(key1) : "";
  const char* b = key2 ? static_cast<const char*>(key2) : "";
  // In the order of the characters shown, not of their bytes: the pages
  // put their letters wherever their makers found room.
  auto shownAs = [this](char c) { return page.toUnicode(page.smallLetterOf(static_cast<uint8_t>(c))); };
  for (std::size_t i = 0;; ++i) {
    if (shownAs(a[i]) != shownAs(b[i])) return shownAs(a[i]) < shownAs(b[i]) ? -1 : 1;
    // Reached only when both shown characters agree, so the end of one word is taken as the end of
    // the other. This relies on no other character sharing the terminator's shown form.
    if (a[i] == '\0') break;
  }
  // "Polish" and "polish" look the same up to here; the stored bytes tell them apart, so they do
  // not count as one entry.
  return TSortedStringCollection::compare(key1, key2);
}

TStreamable* TPickList::build() { return new TPickList(TRect(0, 0, 0, 0), nullptr, nullptr); }

TPickList::TPickList(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TListBoxExt(bounds, 1, aHScrollBar, aVScrollBar, 0) {}

// Lowers only the copy in dest, after the base class has filled it, so focusedWord still returns
// the stored case.
void TPickList::getText(char* dest, int item, int maxLen) {
  TListBoxExt::getText(dest, item, maxLen);
  const codec::CodePage& page = textPage();
  for (char* c = dest; *c != '\0'; ++c) *c = static_cast<char>(page.smallLetterOf(static_cast<uint8_t>(*c)));
}

const char* TPickList::focusedWord() {
  if (!items || focused < 0 || focused >= items->getCount()) return nullptr;
  return static_cast<const char*>(items->at(focused));
}

TPickListDialog::TPickListDialog(const char* title, TSortedStringCollection* words, int longest, TView* view)
    : TMDialog(TRect(0, 0, width, height), title), exerciseView(view) {
  options |= ofCentered;
  helpCtx = hcPickListDialog;

  // The list is 14 cells wide, 13 of them for text: a longest word of 20 letters gives the bar the
  // range 0 to 7, one of 13 or fewer gives 0.
  const TRect listBounds(2, 3, 16, 13);
  auto* across = new TScrollBar(TRect(2, 13, 16, 14));
  // The list shows one cell less than its width (its text starts one cell
  // in), so the longest word can scroll until its last letter shows.
  across->setRange(0, std::max(0, longest - (listBounds.b.x - listBounds.a.x - 1)));
  insert(across);
  auto* down = new TScrollBar(TRect(16, 3, 17, 13));
  insert(down);
  pickList = new TPickList(listBounds, across, down);
  pickList->helpCtx = hcPickList;
  pickList->newList(words);
  insert(pickList);
  insert(new TLabel(TRect(1, 2, 11, 3), "A~n~swers:", pickList));

  insertButton(*this, TRect(1, 15, 17, 17), "~I~nsert", cmPickInsert, bfDefault, hcPickInsert);
  insertButton(*this, TRect(1, 17, 9, 19), "~U~p", cmPickUp, bfNormal, hcPickMove);
  insertButton(*this, TRect(9, 17, 17, 19), "~D~own", cmPickDown, bfNormal, hcPickMove);
  selectNext(false);
}

// Leaves pickList null as well, which is why insertFocusedWord tests it before use.
TPickListDialog::TPickListDialog() : TMDialog(TRect(0, 0, width, height), ""), exerciseView(nullptr) {}

TStreamable* TPickListDialog::build() { return new TPickListDialog; }

void TPickListDialog::sendToView(ushort what, ushort command, void* info) {
  if (exerciseView) message(exerciseView, what, command, info);
}

// Sends a pointer to the list's own string, not a copy. With an empty list nothing is sent.
void TPickListDialog::insertFocusedWord() {
  const char* word = pickList ? pickList->focusedWord() : nullptr;
  if (word) sendToView(evBroadcast, cmPickInsert, const_cast<char*>(word));
}

void TPickListDialog::handleEvent(TEvent& event) {
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmMarkAll:
      case cmMarkCurrent:
      case cmInsertCharacter:
        // Marking and typing work while the pick list has the focus.
        sendToView(evCommand, event.message.command, this);
        clearEvent(event);
        return;
      case cmPickInsert:
        insertFocusedWord();
        clearEvent(event);
        return;
      case cmPickUp:
      case cmPickDown:
        sendToView(evBroadcast, event.message.command, this);
        clearEvent(event);
        return;
      default:
        break;
    }
  } else if (event.what == evBroadcast) {
    // Selecting a word in the list does the same as the Insert button.
    if (event.message.command == cmListItemSelected) {
      insertFocusedWord();
      clearEvent(event);
      return;
    }
    // The sender's message() call returns the view that cleared the event, so clearing it is the
    // answer that a pick list is open.
    if (event.message.command == cmQueryClass && event.message.infoPtr &&
        std::strcmp(static_cast<const char*>(event.message.infoPtr), name) == 0) {
      clearEvent(event);
      return;
    }
  }
  TMDialog::handleEvent(event);
}

// The base class is asked first, so the view hears of the closing only if nothing refused it.
bool TPickListDialog::valid(ushort command) {
  if (!TMDialog::valid(command)) return false;
  if (command == cmClose || command == cmCancel) sendToView(evBroadcast, cmPickListClosing, this);
  return true;
}

void TPickListDialog::shutDown() {
  // Must come before the base shutdown, which destroys the list box.
  if (pickList) pickList->newList(nullptr);
  pickList = nullptr;
  exerciseView = nullptr;
  TMDialog::shutDown();
}
