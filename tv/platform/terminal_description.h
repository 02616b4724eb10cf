// What the screen writer needs to know of a terminal, from its terminfo
// entry: how it moves the cursor, erases, sets colours and video
// attributes, shows or hides the cursor, and what happens at its last
// column. Strings are in terminfo's parameter syntax, with padding removed
// (no terminal the program runs on needs it); empty where the entry lacks
// the capability.
#pragma once

#include <optional>
#include <string>

#include "tv/platform/cell_style.h"

namespace tvplatform {

struct TerminalDescription {
  ColorDepth depth = ColorDepth::monochrome;

  std::string cursorAddress;     // cup: row, column
  std::string columnAddress;     // hpa: column
  std::string rowAddress;        // vpa: row
  std::string cursorRight;       // cuf1
  std::string cursorRightBy;     // cuf: count
  std::string cursorLeft;        // cub1
  std::string cursorLeftBy;      // cub: count
  std::string carriageReturn;    // cr
  std::string saveCursor;        // sc
  std::string restoreCursor;     // rc
  std::string clearScreen;       // clear: also homes the cursor
  std::string eraseToEndOfLine;  // el
  std::string eraseCharacters;   // ech: count
  // Cells and lines shifted within the screen: the rest of the line moves
  // right (insert) or left (delete), the lines below move down or up.
  std::string insertCharacter, insertCharacters;  // ich1, ich: count
  std::string deleteCharacter, deleteCharacters;  // dch1, dch: count
  std::string insertLine, insertLines;            // il1, il: count
  std::string deleteLine, deleteLines;            // dl1, dl: count
  std::string resetAttributes;                    // sgr0
  std::string bold, dim, blink, reverse, underline;
  std::string foreground, background;                   // setaf, setab: colour number
  std::string cursorHidden, cursorNormal, cursorBlock;  // civis, cnorm, cvvis

  bool autoMargins = false;         // am: writing the last column wraps
  bool wrapIsDeferred = false;      // xenl: ... only when the next character comes
  bool erasesInBackground = false;  // bce: erased cells take the current background
  bool movesInAttributes = false;   // msgr: the cursor may move with attributes on

  // The entry of the terminal curses has set up (cur_term).
  static TerminalDescription ofCurrentTerminal();
  // The entry of terminal type `term`, read without touching the current
  // one; nullopt when terminfo does not know it.
  static std::optional<TerminalDescription> ofType(const std::string& term);
};

// `capability` with its padding ($<...>) removed.
std::string withoutPadding(const std::string& capability);

}  // namespace tvplatform
