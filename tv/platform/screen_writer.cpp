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
  if (fresh_ || columns != frameColumns_ || rows != frameRows_) paintAfresh(cells, columns, rows);
  const int width = columns_ > 0 ? std::min(columns, columns_) : columns;
  const int height = rows_ > 0 ? std::min(rows, rows_) : rows;
  changesFrom_ = kNoPosition;
  for (int y = 0; y < height; ++y) {
    const ScreenCell* row = cells + static_cast<size_t>(y) * static_cast<size_t>(columns);
    const Shown* shown = &shown_[static_cast<size_t>(y) * static_cast<size_t>(columns)];
    for (int x = 0; x < width; ++x) {
      const Shown wanted{row[x].glyph, lookOf_[row[x].attr]};
      if (shown[x] == wanted) continue;
      noteFirstChange();
      if (wanted.glyph == U' ') {
        if (const int end = eraseRun(row, x, y, width); end > x) {
          x = end - 1;
          continue;
        }
      }
      put(row[x], x, y);
    }
  }
  placeCursor(cursor);
  changesFrom_ = kNoPosition;
}

void ScreenWriter::renderCursor(const CursorShape& cursor) {
  changesFrom_ = kNoPosition;
  placeCursor(cursor);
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
int ScreenWriter::eraseRun(const ScreenCell* row, int x, int y, int width) {
  const Look look = lookOf_[row[x].attr];
  if (!erasable(look)) return x;
  Shown* shown = &shown_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_)];
  const Shown blank{U' ', look};
  int end = x, last = x;
  while (end < width && row[end].glyph == U' ' && lookOf_[row[end].attr] == look) {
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

void ScreenWriter::put(const ScreenCell& cell, int x, int y) {
  const bool lastColumn = columns_ > 0 && x == columns_ - 1;
  const bool lastRow = rows_ > 0 && y == rows_ - 1;
  // A terminal that wraps at once would scroll the whole screen up.
  if (lastColumn && lastRow && terminal_.autoMargins && !terminal_.wrapIsDeferred) return;
  moveTo(x, y);
  setLook(lookOf_[cell.attr]);
  appendGlyph(out_, cell.glyph);
  shown_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_) + static_cast<size_t>(x)] = {cell.glyph,
                                                                                                  lookOf_[cell.attr]};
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
  std::vector<std::string> parts;
  Look from = sgr_;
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
  if (!parts.empty()) out_ += combined(parts);
  sgr_ = look;
}

// ---- the cursor itself -------------------------------------------------------------

void ScreenWriter::placeCursor(const CursorShape& cursor) {
  const int mode = cursor.visible ? (cursor.block ? 2 : 1) : 0;
  // A hidden cursor is placed too, since screen readers and braille
  // displays follow it; it costs nothing while it stays where it was.
  const int right = std::max((columns_ > 0 ? std::min(frameColumns_, columns_) : frameColumns_) - 1, 0);
  const int bottom = std::max((rows_ > 0 ? std::min(frameRows_, rows_) : frameRows_) - 1, 0);
  const int x = std::clamp(cursor.x, 0, right), y = std::clamp(cursor.y, 0, bottom);
  const std::string back = cursorX_ == x && cursorY_ == y ? std::string() : moveFrom(x, y);
  // A cursor that stays where it was while cells elsewhere change is
  // saved before the changes and restored after them, if that is shorter.
  const std::string& save = terminal_.saveCursor;
  const std::string& restore = terminal_.restoreCursor;
  if (changesFrom_ != kNoPosition && savesAttributesWithCursor_ && changesFromX_ == x && changesFromY_ == y &&
      save.size() + restore.size() < back.size()) {
    out_.insert(changesFrom_, save);
    out_ += restore;
    sgr_ = changesFromSgr_;
  } else {
    out_ += back;
  }
  cursorX_ = x;
  cursorY_ = y;
  // What is typed next appears under a shown cursor, mostly in the look the
  // cell has: the terminal is left in it, so that typing costs the
  // characters alone.
  if (mode > 0 && !shown_.empty() && x < frameColumns_ && y < frameRows_)
    setLook(shown_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_) + static_cast<size_t>(x)].look);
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
