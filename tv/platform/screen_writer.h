// Turns frames of screen cells into the fewest bytes that make a terminal
// show them. Between frames it keeps what the terminal shows, the
// attributes it has set and where its cursor stands, so an update writes
// only the cells that changed, sets attributes only where they change (in
// one combined sequence where the terminal speaks the usual SGR), moves the
// cursor by the cheapest sequence the terminal has, erases blank runs,
// moves the rest of a line or a run of lines by one place with the
// terminal's own insert and delete where that is shorter than writing them
// again, and ends with the cursor's own position and visibility. Nothing is reset at
// the end of an update: the next one starts from the state this one left.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tv/platform/driver.h"
#include "tv/platform/shift_finder.h"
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

  // What a frame is written with besides the changed cells: a run of
  // lines moved by one place, and rows whose cells moved by one.
  struct Shifts {
    LineShift lines;
    bool cells = false;
    bool newLineFirst = false;
  };
  // Everything writing a frame changes, to try it more than one way.
  struct State {
    std::vector<Shown> shown;
    std::string out;
    Look sgr;
    int cursorX, cursorY, cursorMode, shownCursorX, shownCursorY;
  };

  void wantedFrom(const ScreenCell* cells, int columns, int width, int height);
  void writeFrame(int width, int height, const Shifts& shifts, const CursorShape& cursor);
  void writeRow(int y, int width);
  LineShift findLineShift(int width, int height) const;
  bool anyCellShift(int width, int height) const;
  bool canShift(bool right, int to) const;
  void shiftCells(int y, const CellShift& shift);
  void shiftLines(const LineShift& shift);
  template <class First, class Second>
  void shorterOf(First first, Second second);
  State saved() const;
  void restore(State state);
  Shown* shownRow(int y) { return &shown_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_)]; }
  const Shown* shownRow(int y) const { return &shown_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_)]; }
  const Shown* wantedRow(int y) const { return &wanted_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_)]; }
  void makeLooks(ColorDepth depth);
  void paintAfresh(const ScreenCell* cells, int columns, int rows);
  Look clearingLook(const ScreenCell* cells, int columns, int rows) const;
  bool erasable(Look look) const;
  int eraseRun(const Shown* row, int x, int y, int width);
  void put(const Shown& cell, int x, int y);
  std::string moveFrom(int x, int y) const;
  void moveTo(int x, int y);
  void setLook(Look look);
  std::string lookChange(Look from, Look to) const;
  void noteFirstChange();
  void placeCursor(const CursorShape& cursor);
  std::string expand(const std::string& capability, int first, int second = 0) const;

  TerminalDescription terminal_;
  Look lookOf_[256];
  // The parameter that resets attributes inside a combined SGR sequence,
  // when the terminal's reset is one ("0"); empty otherwise.
  std::string resetParameter_;
  bool savesAttributesWithCursor_;
  // One character or line inserted or deleted; empty where the terminal
  // cannot.
  std::string insertCharacter_, deleteCharacter_, insertLine_, deleteLine_;

  int columns_ = 0, rows_ = 0;  // the terminal's size; 0 while unknown
  bool fresh_ = true;           // the next frame is painted whole
  int frameColumns_ = 0, frameRows_ = 0;
  std::vector<Shown> shown_;         // what the terminal shows, frameColumns_ x frameRows_
  std::vector<Shown> wanted_;        // the frame being written, in the same form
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
  // This frame has used the terminal's one saved cursor already.
  bool cursorSaved_ = false;
  // Where the cursor was shown at the end of the last frame: a letter
  // typed there shows in the look the next one will have.
  int shownCursorX_ = -1, shownCursorY_ = -1;
  // What the cell under that cursor showed before this frame.
  std::optional<Shown> underShownCursor_;
};

}  // namespace tvplatform
