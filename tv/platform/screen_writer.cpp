#include "tv/platform/screen_writer.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "codec/cp437.h"
#include "codec/utf8.h"

// term.h defines macros named after terminfo capabilities.
#undef columns
#undef lines

namespace tvplatform {
namespace {

// A look packs the foreground (bits 0-4) and background (5-9) colour
// numbers, kDefaultColour for the terminal's own, and the video attributes
// (10-14).
constexpr uint16_t kDefaultColour = 31;
constexpr uint16_t kBold = 1 << 10, kBlink = 1 << 11, kReverse = 1 << 12, kUnderline = 1 << 13, kDim = 1 << 14;
constexpr uint16_t kAttributes = kBold | kBlink | kReverse | kUnderline | kDim;
constexpr uint16_t kPlain = kDefaultColour | kDefaultColour << 5;
constexpr uint16_t kUnknown = 0xFFFF;

int foregroundOf(uint16_t look) { return look & 31; }
int backgroundOf(uint16_t look) { return (look >> 5) & 31; }

constexpr size_t kNoPosition = std::string::npos;
constexpr size_t kNoMove = 1000;  // longer than any sequence

// The parameters of a plain SGR sequence ("\x1b[1;33m" -> "1;33", "\x1b[m" ->
// ""), or false when `s` is something else.
bool sgrParameters(const std::string& s, std::string& parameters) {
  if (s.size() < 3 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return false;
  parameters = s.substr(2, s.size() - 3);
  return parameters.find_first_not_of("0123456789;") == std::string::npos;
}

// "0" when `reset` is a plain SGR reset, perhaps after selecting the
// standard character set (which the program never leaves): inside a
// combined sequence the reset is then just that parameter.
std::string resetParameterOf(const std::string& reset) {
  std::string rest = reset;
  for (const std::string_view charset : {std::string_view("\x1b(B"), std::string_view("\x0f")}) {
    if (rest.starts_with(charset)) rest.erase(0, charset.size());
    if (rest.ends_with(charset)) rest.erase(rest.size() - charset.size());
  }
  std::string parameters;
  if (!sgrParameters(rest, parameters) || (!parameters.empty() && parameters != "0")) return {};
  return "0";
}

// Joins attribute sequences into one where all are plain SGR.
std::string combined(const std::vector<std::string>& parts) {
  if (parts.size() == 1) return parts.front();
  std::string joined = "\x1b[", parameters;
  for (const std::string& part : parts) {
    if (!sgrParameters(part, parameters)) {
      std::string all;
      for (const std::string& p : parts) all += p;
      return all;
    }
    if (joined.size() > 2) joined += ';';
    joined += parameters.empty() ? "0" : parameters;
  }
  return joined + "m";
}

// A cell's character as the terminal gets it, in UTF-8: a control
// character or a value that is no Unicode scalar would act on the terminal
// instead of showing, so it shows as a question mark.
void appendGlyph(std::string& out, char32_t glyph) {
  const bool control = glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0);
  const bool scalar = glyph <= 0x10FFFF && (glyph < 0xD800 || glyph > 0xDFFF);
  codec::appendUtf8(out, control || !scalar ? U'?' : glyph);
}

}  // namespace

ScreenWriter::ScreenWriter(TerminalDescription terminal) : terminal_(std::move(terminal)), sgr_(kUnknown) {
  makeLooks(terminal_.depth);
  resetParameter_ = resetParameterOf(terminal_.resetAttributes);
  // DEC's save and restore (ESC 7, ESC 8) keep the attributes with the
  // position, in every terminal descended from the VT100.
  savesAttributesWithCursor_ = terminal_.saveCursor ==
                                   "\x1b"
                                   "7" &&
                               terminal_.restoreCursor ==
                                   "\x1b"
                                   "8";
  // One at a time, from the counted form where the entry has no other
  // (terminfo leaves ich1 out of entries that have an insert mode).
  // ECMA-48 takes a missing count as one, so "CSI 1 @" is "CSI @".
  auto one = [this](const std::string& single, const std::string& counted) {
    if (!single.empty()) return single;
    std::string s = expand(counted, 1);
    if (s.size() == 4 && s.compare(0, 3, "\x1b[1") == 0) s.erase(2, 1);
    return s;
  };
  insertCharacter_ = one(terminal_.insertCharacter, terminal_.insertCharacters);
  deleteCharacter_ = one(terminal_.deleteCharacter, terminal_.deleteCharacters);
  insertLine_ = one(terminal_.insertLine, terminal_.insertLines);
  deleteLine_ = one(terminal_.deleteLine, terminal_.deleteLines);
}

void ScreenWriter::makeLooks(ColorDepth depth) {
  for (int b = 0; b < 256; ++b) {
    const CellStyle style = styleOf(static_cast<uint8_t>(b), depth);
    uint16_t look = kPlain;
    if (depth != ColorDepth::monochrome) look = static_cast<uint16_t>(style.foreground | style.background << 5);
    if (style.bold && !terminal_.bold.empty()) look |= kBold;
    if (style.dim && !terminal_.dim.empty()) look |= kDim;
    if (style.blink && !terminal_.blink.empty()) look |= kBlink;
    if (style.reverse && !terminal_.reverse.empty()) look |= kReverse;
    if (style.underline && !terminal_.underline.empty()) look |= kUnderline;
    lookOf_[b] = look;
  }
}

void ScreenWriter::showMonochrome(bool on) {
  makeLooks(on ? ColorDepth::monochrome : terminal_.depth);
  fresh_ = true;
}

void ScreenWriter::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  fresh_ = true;
}

void ScreenWriter::forget() {
  fresh_ = true;
  sgr_ = kUnknown;
  cursorX_ = cursorY_ = -1;
  cursorMode_ = -1;
}

std::string ScreenWriter::takePending() { return std::exchange(out_, {}); }

bool ScreenWriter::flush(int fd) {
  size_t done = 0;
  bool ok = true;
  while (done < out_.size()) {
    const ssize_t n = ::write(fd, out_.data() + done, out_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A terminal left non-blocking by another program: wait until it
      // takes more, but not for ever.
      pollfd ready{fd, POLLOUT, 0};
      if (poll(&ready, 1, 1000) > 0) continue;
    }
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  out_.clear();
  // What did not arrive is not shown: the next frame paints everything.
  if (!ok) forget();
  return ok;
}

std::string ScreenWriter::leaveSequence() const { return terminal_.resetAttributes + terminal_.cursorNormal; }

std::string ScreenWriter::expand(const std::string& capability, int first, int second) const {
  if (capability.empty()) return {};
  const char* s = tiparm(capability.c_str(), first, second);
  return s ? std::string(s) : std::string();
}

// ---- frames -----------------------------------------------------------------

void ScreenWriter::render(const ScreenCell* cells, int columns, int rows, const CursorShape& cursor) {
  if (cells == nullptr || columns <= 0 || rows <= 0) return;
  const bool afresh = fresh_ || columns != frameColumns_ || rows != frameRows_;
  if (afresh) paintAfresh(cells, columns, rows);
  const int width = columns_ > 0 ? std::min(columns, columns_) : columns;
  const int height = rows_ > 0 ? std::min(rows, rows_) : rows;
  wantedFrom(cells, columns, width, height);
  underShownCursor_.reset();
  if (shownCursorX_ >= 0 && shownCursorX_ < width && shownCursorY_ < height)
    underShownCursor_ = shownRow(shownCursorY_)[shownCursorX_];
  // Moves by one place are tried only where they look worth it, and kept
  // only where the whole frame comes out shorter with them.
  const LineShift lines = afresh ? LineShift{} : findLineShift(width, height);
  const bool cellShifts = !afresh && anyCellShift(width, height);
  std::vector<Shifts> ways = {{}};
  if (cellShifts) ways.push_back({LineShift{}, true});
  // The new line written first, while the cursor is on it, or in its turn,
  // which may need fewer changes of colour.
  if (lines.way != LineShift::Way::none) {
    ways.push_back({lines, true, false});
    ways.push_back({lines, true, true});
  }
  if (ways.size() == 1) {
    writeFrame(width, height, ways.front(), cursor);
    return;
  }
  const State before = saved();
  std::optional<State> best;
  for (const Shifts& way : ways) {
    if (best) restore(before);
    writeFrame(width, height, way, cursor);
    if (!best || out_.size() < best->out.size()) best = saved();
  }
  restore(std::move(*best));
}

void ScreenWriter::renderCursor(const CursorShape& cursor) {
  changesFrom_ = kNoPosition;
  cursorSaved_ = false;
  underShownCursor_.reset();
  placeCursor(cursor);
}

void ScreenWriter::wantedFrom(const ScreenCell* cells, int columns, int width, int height) {
  wanted_.resize(shown_.size());
  for (int y = 0; y < height; ++y) {
    const ScreenCell* row = cells + static_cast<size_t>(y) * static_cast<size_t>(columns);
    Shown* wanted = &wanted_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_)];
    for (int x = 0; x < width; ++x) wanted[x] = {row[x].glyph, lookOf_[row[x].attr]};
  }
}

void ScreenWriter::writeFrame(int width, int height, const Shifts& shifts, const CursorShape& cursor) {
  changesFrom_ = kNoPosition;
  cursorSaved_ = false;
  int newRow = -1;
  if (shifts.lines.way != LineShift::Way::none) {
    noteFirstChange();
    shiftLines(shifts.lines);
    if (shifts.newLineFirst) {
      newRow = shifts.lines.way == LineShift::Way::down ? shifts.lines.from : shifts.lines.to;
      writeRow(newRow, width);
    }
  }
  for (int y = 0; y < height; ++y) {
    if (y == newRow) continue;
    if (shifts.cells) {
      const CellShift shift = findCellShift(shownRow(y), wantedRow(y), width);
      if (shift.way != CellShift::Way::none && canShift(shift.way == CellShift::Way::right, shift.to)) {
        noteFirstChange();
        shiftCells(y, shift);
      }
    }
    writeRow(y, width);
  }
  placeCursor(cursor);
  changesFrom_ = kNoPosition;
}

void ScreenWriter::writeRow(int y, int width) {
  const Shown* row = wantedRow(y);
  const Shown* shown = shownRow(y);
  for (int x = 0; x < width; ++x) {
    if (shown[x] == row[x]) continue;
    noteFirstChange();
    if (row[x].glyph == U' ') {
      if (const int end = eraseRun(row, x, y, width); end > x) {
        x = end - 1;
        continue;
      }
    }
    put(row[x], x, y);
  }
}

ScreenWriter::State ScreenWriter::saved() const {
  return {shown_, out_, sgr_, cursorX_, cursorY_, cursorMode_, shownCursorX_, shownCursorY_};
}

void ScreenWriter::restore(State state) {
  shown_ = std::move(state.shown);
  out_ = std::move(state.out);
  sgr_ = state.sgr;
  cursorX_ = state.cursorX;
  cursorY_ = state.cursorY;
  cursorMode_ = state.cursorMode;
  shownCursorX_ = state.shownCursorX;
  shownCursorY_ = state.shownCursorY;
}

// ---- moving cells and lines by one place ----------------------------------------

LineShift ScreenWriter::findLineShift(int width, int height) const {
  if (rows_ <= 0 || insertLine_.empty() || deleteLine_.empty() || width != frameColumns_) return {};
  return tvplatform::findLineShift(shown_.data(), wanted_.data(), width, height);
}

bool ScreenWriter::anyCellShift(int width, int height) const {
  if (insertCharacter_.empty() && deleteCharacter_.empty()) return false;
  for (int y = 0; y < height; ++y) {
    const CellShift shift = findCellShift(shownRow(y), wantedRow(y), width);
    if (shift.way != CellShift::Way::none && canShift(shift.way == CellShift::Way::right, shift.to)) return true;
  }
  return false;
}

// Moving right takes an insert, and a delete where the moved cells do not
// reach the terminal's last column; moving left the other way round.
bool ScreenWriter::canShift(bool right, int to) const {
  const bool toLastColumn = columns_ > 0 && to == columns_ - 1;
  const std::string& always = right ? insertCharacter_ : deleteCharacter_;
  const std::string& before = right ? deleteCharacter_ : insertCharacter_;
  return !always.empty() && (toLastColumn || !before.empty());
}

// The terminal's insert and delete move the whole rest of the line: where
// the moved cells end before the line does, a delete first takes out the
// one cell whose place the move fills, so that everything after it stands
// where it stood (and the other way round when moving left).
void ScreenWriter::shiftCells(int y, const CellShift& shift) {
  const bool toLastColumn = columns_ > 0 && shift.to == columns_ - 1;
  Shown* row = shownRow(y);
  if (shift.way == CellShift::Way::right) {
    if (toLastColumn) {
      moveTo(shift.from, y);
      out_ += insertCharacter_;
    } else {
      const auto withMoves = [&] {
        moveTo(shift.to, y);
        out_ += deleteCharacter_;
        moveTo(shift.from, y);
        out_ += insertCharacter_;
        return true;
      };
      // The cursor saved where the insert goes, instead of moving back.
      const auto withSavedCursor = [&] {
        if (terminal_.saveCursor.empty() || terminal_.restoreCursor.empty()) return false;
        moveTo(shift.from, y);
        out_ += terminal_.saveCursor;
        moveTo(shift.to, y);
        out_ += deleteCharacter_;
        out_ += terminal_.restoreCursor;
        cursorX_ = shift.from;
        out_ += insertCharacter_;
        cursorSaved_ = true;
        return true;
      };
      shorterOf(withMoves, withSavedCursor);
    }
    std::copy_backward(row + shift.from, row + shift.to, row + shift.to + 1);
    row[shift.from] = Shown{0, kUnknown};
  } else {
    moveTo(shift.from, y);
    out_ += deleteCharacter_;
    if (!toLastColumn) {
      moveTo(shift.to, y);
      out_ += insertCharacter_;
    }
    std::copy(row + shift.from + 1, row + shift.to + 1, row + shift.from);
    row[shift.to] = Shown{0, kUnknown};
  }
}

// The same with lines: the terminal's insert and delete move every line
// below the cursor's, so a delete first takes out the line whose place the
// move fills, and the lines after it stay (the status line, other windows).
void ScreenWriter::shiftLines(const LineShift& shift) {
  const bool toLastRow = shift.to == rows_ - 1;
  // Any column does; the one the cursor is in may save a move.
  const auto toRow = [&](int y) { moveTo(std::max(cursorX_, 0), y); };
  // Some terminals take the cursor to the line's start, others leave it:
  // only a cursor at the start already is where it was.
  const auto lineOperation = [&](const std::string& operation) {
    out_ += operation;
    if (cursorX_ != 0) cursorX_ = -1;
  };
  const size_t rowLength = static_cast<size_t>(frameColumns_);
  if (shift.way == LineShift::Way::down) {
    if (!toLastRow) {
      toRow(shift.to);
      lineOperation(deleteLine_);
    }
    toRow(shift.from);
    lineOperation(insertLine_);
    std::copy_backward(shownRow(shift.from), shownRow(shift.to), shownRow(shift.to) + rowLength);
    std::fill_n(shownRow(shift.from), rowLength, Shown{0, kUnknown});
  } else {
    toRow(shift.from);
    lineOperation(deleteLine_);
    if (!toLastRow) {
      toRow(shift.to);
      lineOperation(insertLine_);
    }
    std::copy(shownRow(shift.from + 1), shownRow(shift.to) + rowLength, shownRow(shift.from));
    std::fill_n(shownRow(shift.to), rowLength, Shown{0, kUnknown});
  }
}

// Writes `first`'s bytes or `second`'s, whichever are fewer; each says
// whether it could be done at all.
template <class First, class Second>
void ScreenWriter::shorterOf(First first, Second second) {
  const size_t start = out_.size();
  const int x = cursorX_, y = cursorY_;
  const Look sgr = sgr_;
  const bool wasSaved = cursorSaved_;
  first();
  std::string firstBytes = out_.substr(start);
  const int firstX = cursorX_, firstY = cursorY_;
  const Look firstSgr = sgr_;
  const bool firstSaved = cursorSaved_;
  out_.resize(start);
  cursorX_ = x, cursorY_ = y, sgr_ = sgr, cursorSaved_ = wasSaved;
  if (second() && out_.size() - start < firstBytes.size()) return;
  out_.resize(start);
  out_ += firstBytes;
  cursorX_ = firstX, cursorY_ = firstY, sgr_ = firstSgr, cursorSaved_ = firstSaved;
}

void ScreenWriter::noteFirstChange() {
  if (changesFrom_ != kNoPosition) return;
  changesFrom_ = out_.size();
  changesFromX_ = cursorX_;
  changesFromY_ = cursorY_;
  changesFromSgr_ = sgr_;
}

// The screen cleared, in the look most of the frame's blanks have where
// clearing can give them it, then drawn over.
void ScreenWriter::paintAfresh(const ScreenCell* cells, int columns, int rows) {
  fresh_ = false;
  frameColumns_ = columns;
  frameRows_ = rows;
  shown_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), Shown{0, kUnknown});
  if (!terminal_.resetAttributes.empty()) {
    out_ += terminal_.resetAttributes;
    sgr_ = kPlain;
  }
  if (terminal_.clearScreen.empty()) {
    cursorX_ = cursorY_ = -1;  // as a change of size may have left it
    return;
  }
  const Look look = clearingLook(cells, columns, rows);
  setLook(look);
  out_ += terminal_.clearScreen;
  cursorX_ = cursorY_ = 0;
  std::fill(shown_.begin(), shown_.end(), Shown{U' ', look});
}

// The terminal's own look, or where erasing fills with the current
// background, the commonest look among the frame's erasable blanks.
ScreenWriter::Look ScreenWriter::clearingLook(const ScreenCell* cells, int columns, int rows) const {
  if (!terminal_.erasesInBackground || sgr_ == kUnknown) return sgr_ == kUnknown ? kUnknown : kPlain;
  size_t count[256] = {};
  const size_t n = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  for (size_t i = 0; i < n; ++i)
    if (cells[i].glyph == U' ') ++count[cells[i].attr];
  size_t best = 0;
  Look look = kPlain;
  for (int a = 0; a < 256; ++a)
    if (count[a] > best && erasable(lookOf_[a])) {
      best = count[a];
      look = lookOf_[a];
    }
  return look;
}

// Erased cells look blank in the current attributes where the terminal
// erases in them; reverse and underline are left out, as terminals differ
// on whether erasing shows them. Elsewhere only the terminal's own look can
// be erased to.
bool ScreenWriter::erasable(Look look) const {
  if (look == kUnknown || (look & (kReverse | kUnderline))) return false;
  return terminal_.erasesInBackground || look == kPlain;
}

// Erases the blanks from x on when that is shorter than writing them;
// returns where the next cell to look at is, or x when nothing was erased.
int ScreenWriter::eraseRun(const Shown* row, int x, int y, int width) {
  const Look look = row[x].look;
  if (!erasable(look)) return x;
  Shown* shown = &shown_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_)];
  const Shown blank{U' ', look};
  int end = x, last = x;
  while (end < width && row[end].glyph == U' ' && row[end].look == look) {
    if (!(shown[end] == blank)) last = end;
    ++end;
  }
  const int count = last - x + 1;
  const bool toLineEnd = end == width && (columns_ == 0 || width == columns_);
  std::string erase;
  if (toLineEnd && !terminal_.eraseToEndOfLine.empty()) erase = terminal_.eraseToEndOfLine;
  // Erasing leaves the cursor where it was: more to write on this row
  // after the run costs a move, which spaces would have made.
  const std::string characters = expand(terminal_.eraseCharacters, count);
  const size_t charactersCost = characters.empty() ? kNoMove : characters.size() + (end < width ? 4 : 0);
  if (!characters.empty() && (erase.empty() || charactersCost < erase.size())) erase = characters;
  const size_t cost = erase == characters ? charactersCost : erase.size();
  if (erase.empty() || cost >= static_cast<size_t>(count)) return x;
  moveTo(x, y);
  setLook(look);
  out_ += erase;
  const int erased = erase == characters ? x + count : width;
  std::fill(shown + x, shown + erased, blank);
  return std::max(erased, last + 1);
}

void ScreenWriter::put(const Shown& cell, int x, int y) {
  const bool lastColumn = columns_ > 0 && x == columns_ - 1;
  const bool lastRow = rows_ > 0 && y == rows_ - 1;
  // A terminal that wraps at once would scroll the whole screen up.
  if (lastColumn && lastRow && terminal_.autoMargins && !terminal_.wrapIsDeferred) return;
  moveTo(x, y);
  setLook(cell.look);
  appendGlyph(out_, cell.glyph);
  shownRow(y)[x] = cell;
  if (!lastColumn || !terminal_.autoMargins) {
    cursorX_ = lastColumn ? x : x + 1;
  } else if (terminal_.wrapIsDeferred) {
    cursorX_ = -1;  // at the last column, waiting to wrap: only absolute moves are sure
  } else {
    cursorX_ = 0;
    cursorY_ = y + 1;
  }
}

// ---- cursor motion ------------------------------------------------------------

// The shortest way from where the cursor is to (x, y). Cells on the way
// that already show in the current attributes may be written again instead
// of moving over them.
std::string ScreenWriter::moveFrom(int x, int y) const {
  std::string best = expand(terminal_.cursorAddress, y, x);
  auto consider = [&best](std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
  };
  const bool sameRow = cursorY_ == y;
  if (sameRow && cursorX_ >= 0 && x > cursorX_) {
    const int n = x - cursorX_;
    if (n == 1) consider(terminal_.cursorRight);
    consider(expand(terminal_.cursorRightBy, n));
    consider(expand(terminal_.columnAddress, x));
    if (n <= 8 && sgr_ != kUnknown) {
      std::string again;
      const Shown* shown = &shown_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_)];
      bool usable = true;
      for (int i = cursorX_; i < x && usable; ++i) {
        usable = shown[i].look == sgr_ && shown[i].glyph != 0;
        appendGlyph(again, shown[i].glyph);
      }
      if (usable) consider(again);
    }
  } else if (sameRow && cursorX_ >= 0 && x < cursorX_) {
    const int n = cursorX_ - x;
    if (!terminal_.cursorLeft.empty() && n <= 4) {
      std::string back;
      for (int i = 0; i < n; ++i) back += terminal_.cursorLeft;
      consider(back);
    }
    consider(expand(terminal_.cursorLeftBy, n));
    consider(expand(terminal_.columnAddress, x));
  } else if (sameRow) {
    consider(expand(terminal_.columnAddress, x));
  } else if (cursorY_ >= 0 && cursorX_ == x) {
    consider(expand(terminal_.rowAddress, y));
  }
  if (sameRow && cursorX_ != x && !terminal_.carriageReturn.empty())
    consider(x == 0 ? terminal_.carriageReturn : terminal_.carriageReturn + expand(terminal_.cursorRightBy, x));
  return best;
}

void ScreenWriter::moveTo(int x, int y) {
  if (cursorX_ == x && cursorY_ == y) return;
  // Some terminals cannot move in attributes safely.
  if (!terminal_.movesInAttributes && sgr_ != kPlain && !terminal_.resetAttributes.empty() && sgr_ != kUnknown &&
      (sgr_ & kAttributes)) {
    out_ += terminal_.resetAttributes;
    sgr_ = kPlain;
  }
  out_ += moveFrom(x, y);
  cursorX_ = x;
  cursorY_ = y;
}

// ---- attributes -----------------------------------------------------------------

void ScreenWriter::setLook(Look look) {
  if (look == sgr_ || look == kUnknown || terminal_.resetAttributes.empty()) return;
  out_ += lookChange(sgr_, look);
  sgr_ = look;
}

std::string ScreenWriter::lookChange(Look from, Look look) const {
  if (look == from || look == kUnknown || terminal_.resetAttributes.empty()) return {};
  std::vector<std::string> parts;
  const bool losesSomething = from == kUnknown || (from & kAttributes & ~look) ||
                              (foregroundOf(look) == kDefaultColour && foregroundOf(from) != kDefaultColour) ||
                              (backgroundOf(look) == kDefaultColour && backgroundOf(from) != kDefaultColour);
  if (losesSomething) {
    parts.push_back(resetParameter_.empty() ? terminal_.resetAttributes : "\x1b[" + resetParameter_ + "m");
    from = kPlain;
  }
  const std::pair<uint16_t, const std::string*> attributes[] = {{kBold, &terminal_.bold},
                                                                {kDim, &terminal_.dim},
                                                                {kBlink, &terminal_.blink},
                                                                {kReverse, &terminal_.reverse},
                                                                {kUnderline, &terminal_.underline}};
  for (const auto& [bit, sequence] : attributes)
    if ((look & bit) && !(from & bit)) parts.push_back(*sequence);
  if (foregroundOf(look) != foregroundOf(from) && foregroundOf(look) != kDefaultColour)
    parts.push_back(expand(terminal_.foreground, foregroundOf(look)));
  if (backgroundOf(look) != backgroundOf(from) && backgroundOf(look) != kDefaultColour)
    parts.push_back(expand(terminal_.background, backgroundOf(look)));
  return parts.empty() ? std::string() : combined(parts);
}

// ---- the cursor itself -------------------------------------------------------------

void ScreenWriter::placeCursor(const CursorShape& cursor) {
  const int mode = cursor.visible ? (cursor.block ? 2 : 1) : 0;
  // A hidden cursor is placed too, since screen readers and braille
  // displays follow it; it costs nothing while it stays where it was.
  const int right = std::max((columns_ > 0 ? std::min(frameColumns_, columns_) : frameColumns_) - 1, 0);
  const int bottom = std::max((rows_ > 0 ? std::min(frameRows_, rows_) : frameRows_) - 1, 0);
  const int x = std::clamp(cursor.x, 0, right), y = std::clamp(cursor.y, 0, bottom);
  // What is typed next appears under a shown cursor, in the look of the
  // letter just typed before it where the cursor moved on from one, else
  // mostly in the look the cell has: the terminal is left in it, so that
  // typing costs the characters alone, also after an answer outgrew its gap.
  Look leave = kUnknown;
  if (mode > 0 && !shown_.empty() && x < frameColumns_ && y < frameRows_) {
    const Shown* row = shownRow(y);
    const bool typed = underShownCursor_ && x > 0 && x == shownCursorX_ + 1 && y == shownCursorY_ &&
                       !(row[x - 1] == *underShownCursor_) && row[x - 1].look != kUnknown;
    leave = typed ? row[x - 1].look : row[x].look;
  }
  const std::string back = (cursorX_ == x && cursorY_ == y ? std::string() : moveFrom(x, y)) + lookChange(sgr_, leave);
  // The cursor where the changes began, saved before them and restored
  // after them (with its attributes), may be closer to where it goes:
  // when it stays put, or moved on by the letter just typed.
  const std::string& save = terminal_.saveCursor;
  const std::string& restore = terminal_.restoreCursor;
  std::string fromSaved;
  if (changesFrom_ != kNoPosition && !cursorSaved_ && savesAttributesWithCursor_ && changesFromX_ >= 0 &&
      changesFromY_ >= 0) {
    const int atX = std::exchange(cursorX_, changesFromX_), atY = std::exchange(cursorY_, changesFromY_);
    const Look atSgr = std::exchange(sgr_, changesFromSgr_);
    fromSaved = restore + (cursorX_ == x && cursorY_ == y ? std::string() : moveFrom(x, y)) +
                lookChange(changesFromSgr_, leave == kUnknown ? changesFromSgr_ : leave);
    cursorX_ = atX, cursorY_ = atY, sgr_ = atSgr;
  }
  if (!fromSaved.empty() && save.size() + fromSaved.size() < back.size()) {
    out_.insert(changesFrom_, save);
    out_ += fromSaved;
    sgr_ = changesFromSgr_;
  } else {
    out_ += back;
  }
  cursorX_ = x;
  cursorY_ = y;
  if (leave != kUnknown && !terminal_.resetAttributes.empty()) sgr_ = leave;
  shownCursorX_ = mode > 0 ? x : -1;
  shownCursorY_ = mode > 0 ? y : -1;
  if (mode == cursorMode_) return;
  if (mode == 0) {
    out_ += terminal_.cursorHidden;
  } else {
    // The block cursor is a change of shape that some terminals make only
    // on a cursor already shown.
    if (mode == 1 || cursorMode_ <= 0) out_ += terminal_.cursorNormal;
    if (mode == 2) out_ += terminal_.cursorBlock;
  }
  cursorMode_ = mode;
}

}  // namespace tvplatform
