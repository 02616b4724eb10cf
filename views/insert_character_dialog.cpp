/*
 * Lays out a grid of letters and closes the dialog once one is picked. A typed a to z only moves
 * the focus, while a single click selects; the selection reaches the dialog as a broadcast, which
 * ends it with cmOK, the same result the Insert button gives. The grid's shape is worked out from
 * the number of characters before the controls are placed. The list goes with the dialog, so the
 * chosen byte must be read before the dialog is destroyed.
 */
#include "views/insert_character_dialog.h"

#include <algorithm>

#include "codec/plain_forms.h"
#include "core/help_contexts.h"
#include "tv/button.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"

namespace {

constexpr int mostRows = 6;

}  // namespace

// The column count follows from the width: 32 columns of screen give 8, and a width under one cell
// still gives 1.
TCharacterList::TCharacterList(const TRect& bounds, TScrollBar* aVScrollBar, std::string characters)
    : TListViewer(bounds, static_cast<ushort>(std::max((bounds.b.x - bounds.a.x) / cellWidth, 1)), nullptr,
                  aVScrollBar),
      characters_(std::move(characters)) {
  setRange(static_cast<int>(characters_.size()));
}

// At least 1 even for no characters, because rowsFor divides by it.
int TCharacterList::columnsFor(int count) { return std::clamp(count, 1, mostColumns); }

void TCharacterList::getText(char* dest, int item, int maxLen) {
  dest[0] = '\0';
  if (item < 0 || item >= static_cast<int>(characters_.size()) || maxLen < 1) return;
  dest[0] = characters_[static_cast<size_t>(item)];
  dest[1] = '\0';
}

uint8_t TCharacterList::focusedCharacter() const {
  if (focused < 0 || focused >= static_cast<int>(characters_.size())) return 0;
  return static_cast<uint8_t>(characters_[static_cast<size_t>(focused)]);
}

bool TCharacterList::jumpToLetter(char32_t letter) {
  const codec::CodePage& page = textPage();
  const int n = static_cast<int>(characters_.size());
  // The search starts after the focused item, so pressing a letter again steps on to its next
  // variant; the last step comes back to the focused item. An empty list skips the loop, so the
  // remainder is never taken by 0.
  for (int step = 1; step <= n; ++step) {
    const int item = (focused + step) % n;
    const auto byte = static_cast<uint8_t>(characters_[static_cast<size_t>(item)]);
    if (codec::baseLetterOf(page.toUnicode(page.smallLetterOf(byte))) == letter) {
      focusItemNum(item);
      return true;
    }
  }
  return false;
}

void TCharacterList::handleEvent(TEvent& event) {
  if (event.what == evKeyDown && (state & sfFocused)) {
    const char32_t typed = typedCharacter(event.keyDown);
    if (typed < 0x80 && ((typed >= 'a' && typed <= 'z') || (typed >= 'A' && typed <= 'Z'))) {
      // Setting bit 0x20 makes A to Z small, the form jumpToLetter compares with. The key is used
      // up even when nothing matches.
      jumpToLetter(typed | 0x20);
      clearEvent(event);
      return;
    }
  }
  // Noted before the base handler runs, since that may clear the event.
  const bool click = event.what == evMouseDown && event.mouse.buttons == mbLeftButton && !event.mouse.doubleClick;
  TListViewer::handleEvent(event);
  // One click chooses: the list is a row of keys, not a list to browse.
  if (click && mouseInView(event.mouse.where) && focused < range) selectItem(focused);
}

TInsertCharacterDialog::TInsertCharacterDialog(const std::string& characters, const codec::CodePage& page,
                                               uint8_t focused)
    : TMDialog(TRect(0, 0, width, heightFor(characters)), "Insert character") {
  options |= ofCentered;
  helpCtx = hcInsertCharacter;
  setTextPage(&page);
  const int rows = rowsFor(characters);
  const int columns = TCharacterList::columnsFor(static_cast<int>(characters.size()));
  const int listRight = 2 + columns * TCharacterList::cellWidth;
  TScrollBar* bar = nullptr;
  // The grid holds at most 8 by 6, so a 49th character brings the scroll bar.
  if (static_cast<int>(characters.size()) > rows * columns) {
    bar = new TScrollBar(TRect(listRight, 3, listRight + 1, 3 + rows));
    insert(bar);
  }
  list = new TCharacterList(TRect(2, 3, listRight, 3 + rows), bar, characters);
  insert(list);
  insert(new TLabel(TRect(1, 2, 12, 3), "~L~etters:", list));
  const int y = rows + 5;
  insert(new TButton(TRect(6, y, 18, y + 2), "~I~nsert", cmOK, bfDefault));
  auto* cancel = new TButton(TRect(21, y, 33, y + 2), "Cancel", cmCancel, bfNormal);
  cancel->helpCtx = hcCancelButton;
  insert(cancel);
  const size_t at = characters.find(static_cast<char>(focused));
  if (focused != 0 && at != std::string::npos) list->focusItemNum(static_cast<int>(at));
  selectNext(false);
}

int TInsertCharacterDialog::rowsFor(const std::string& characters) {
  const int columns = TCharacterList::columnsFor(static_cast<int>(characters.size()));
  // Rounds up: 20 characters in 8 columns need (20 + 7) / 8 = 3 rows. 50 characters would need 7
  // and get 6.
  const int needed = (static_cast<int>(characters.size()) + columns - 1) / columns;
  return std::clamp(needed, 1, mostRows);
}

void TInsertCharacterDialog::handleEvent(TEvent& event) {
  TMDialog::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmListItemSelected && event.message.infoPtr == list) {
    endModal(cmOK);
    clearEvent(event);
  }
}
