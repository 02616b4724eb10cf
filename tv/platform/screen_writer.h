// Turns frames of screen cells into the fewest bytes that make a terminal
// show them. Between frames it keeps what the terminal shows, the
// attributes it has set and where its cursor stands, so an update writes
// only the cells that changed, sets attributes only where they change (in
// one combined sequence where the terminal speaks the usual SGR), moves the
// cursor by the cheapest sequence the terminal has, erases blank runs, and
// ends with the cursor's own position and visibility. Nothing is reset at
// the end of an update: the next one starts from the state this one left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/platform/driver.h"
#include "tv/platform/terminal_description.h"

namespace tvplatform {

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalDescription terminal);

  // The terminal's size. It also forgets what the terminal shows: after a
  // change of size the next frame is painted whole, once, at the new size.
  void resize(int columns, int rows);
  // The terminal's screen, attributes and cursor are unknown (at the start,
  // or after the program was stopped and others used the terminal): the
  // next frame is painted whole.
  void forget();

  // Adds what turns the screen the terminal shows into `cells` (columns x
  // rows, row-major; cells beyond the terminal's size are left out) with
  // the cursor as given.
  void render(const ScreenCell* cells, int columns, int rows, const CursorShape& cursor);
  // Adds what moves and shows or hides the cursor alone.
  void renderCursor(const CursorShape& cursor);

  // Cells are shown as on a terminal without colours, or again as this
  // terminal can; the next frame is painted whole.
  void showMonochrome(bool on);

  const std::string& pending() const { return out_; }
  std::string takePending();
  // Writes the pending bytes to `fd` in one write(2), or more only where
  // the terminal takes them in parts. False when the terminal is gone.
  bool flush(int fd);

  // What leaves the terminal with its default attributes and cursor.
  std::string leaveSequence() const;
  ColorDepth depth() const { return terminal_.depth; }

 private:
  // How a cell looks: colours and video attributes as this terminal can
  // show them, packed (see lookOf).
  using Look = uint16_t;
  struct Shown {
    char32_t glyph = 0;
    Look look = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  void makeLooks(ColorDepth depth);
  void paintAfresh(const ScreenCell* cells, int columns, int rows);
  Look clearingLook(const ScreenCell* cells, int columns, int rows) const;
  bool erasable(Look look) const;
  int eraseRun(const ScreenCell* row, int x, int y, int width);
  void put(const ScreenCell& cell, int x, int y);
  std::string moveFrom(int x, int y) const;
  void moveTo(int x, int y);
  void setLook(Look look);
  void noteFirstChange();
  void placeCursor(const CursorShape& cursor);
  std::string expand(const std::string& capability, int first, int second = 0) const;

  TerminalDescription terminal_;
  Look lookOf_[256];
  // The parameter that resets attributes inside a combined SGR sequence,
  // when the terminal's reset is one ("0"); empty otherwise.
  std::string resetParameter_;
  bool savesAttributesWithCursor_;

  int columns_ = 0, rows_ = 0;  // the terminal's size; 0 while unknown
  bool fresh_ = true;           // the next frame is painted whole
  int frameColumns_ = 0, frameRows_ = 0;
  std::vector<Shown> shown_;         // what the terminal shows, frameColumns_ x frameRows_
  Look sgr_;                         // the terminal's attributes
  int cursorX_ = -1, cursorY_ = -1;  // -1 while unknown (x also right after the last column)
  int cursorMode_ = -1;              // 0 hidden, 1 normal, 2 block; -1 unknown
  std::string out_;
  // Where this frame's first change began, and the state then: a cursor
  // that stays put may be saved there and restored at the end, when that
  // is cheaper than moving it back.
  size_t changesFrom_ = std::string::npos;
  int changesFromX_ = 0, changesFromY_ = 0;
  Look changesFromSgr_ = 0;
};

}  // namespace tvplatform
