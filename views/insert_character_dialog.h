// "Insert character": the letters beyond A to Z that an exercise's answers
// use, for a learner whose keyboard lacks them. Enter or a click on one puts
// it into the current answer space.
#pragma once

#include <string>

#include "codec/code_page.h"
#include "tv/list_viewer.h"
#include "views/m_dialog.h"

// The characters in a grid, one per cell. A click on one chooses it at
// once; a typed letter moves to the next character made from it (l to ł,
// z to ź and on to ż), so the keyboard gets there without arrows.
class TCharacterList : public TListViewer {
 public:
  static constexpr int mostColumns = 8;
  static constexpr int cellWidth = 4;  // a blank, the character, a blank, the divider

  // As many columns as fit in `bounds`, each cellWidth wide.
  TCharacterList(const TRect& bounds, TScrollBar* aVScrollBar, std::string characters);
  // The columns the list shows `count` characters in.
  static int columnsFor(int count);
  const char* streamableName() const override { return "TCharacterList"; }

  void getText(char* dest, int item, int maxLen) override;
  void handleEvent(TEvent& event) override;
  // The byte of the focused character; 0 for an empty list.
  uint8_t focusedCharacter() const;

 private:
  bool jumpToLetter(char32_t letter);

  std::string characters_;
};

class TInsertCharacterDialog : public TMDialog {
 public:
  static constexpr const char* name = "TInsertCharacterDialog";
  static constexpr int width = 40;

  // `characters` are bytes of `page`, the book's, in the order shown; the
  // list starts on `focused` where it holds it.
  TInsertCharacterDialog(const std::string& characters, const codec::CodePage& page, uint8_t focused);
  const char* streamableName() const override { return name; }
  // A character chosen in the list ends the dialog as the Insert button does.
  void handleEvent(TEvent& event) override;

  TCharacterList* list = nullptr;

 private:
  static int rowsFor(const std::string& characters);
  static int heightFor(const std::string& characters) { return rowsFor(characters) + 8; }
};
