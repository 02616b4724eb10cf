/*
 * Replays the bytes sent to a terminal into a grid of cells, so that a test can compare the
 * resulting screen and cursor with what it expects. Input is split into printed characters,
 * control characters and escape sequences, which all work on one shared cursor, pen and pending
 * wrap; a printed cell takes its look from the pen. Sequences the model doesn't recognise, and
 * writes that would scroll the screen, are collected as text while the replay goes on. No partial
 * input is kept between calls to feed, so a sequence must arrive whole in one call.
 */
#include "terminal_model.h"

#include <algorithm>

namespace tvplatform::termtest {
namespace {

// The code point of the UTF-8 sequence at the front of `in`, which it
// consumes; U+FFFD for a broken one.
char32_t takeUtf8(std::string_view& in) {
  const auto lead = static_cast<unsigned char>(in.front());
  // The lead byte's high bits give the length: 0xC5 >> 5 is 6, so two bytes. A stray continuation
  // byte matches no pattern and gives 0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  // Only one byte is dropped, so decoding resumes at the very next one and the caller's loop still
  // advances.
  if (length == 0 || static_cast<size_t>(length) > in.size()) {
    in.remove_prefix(1);
    return 0xFFFD;
  }
  // The mask strips the length bits from the lead byte. For C5 82, 0xC5 & 0x1F is 5, and 5 << 6 |
  // 2 gives U+0142.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) c = c << 6 | (static_cast<unsigned char>(in[static_cast<size_t>(i)]) & 0x3F);
  in.remove_prefix(static_cast<size_t>(length));
  return c;
}

}  // namespace

TerminalModel::TerminalModel(int columns, int rows, bool erasesInBackground, bool wrapIsDeferred)
    : columns_(columns),
      rows_(rows),
      bce_(erasesInBackground),
      xenl_(wrapIsDeferred),
      cells_(static_cast<size_t>(columns * rows)) {}

// The text stays empty until something goes wrong, which is what the tests compare against.
void TerminalModel::note(const std::string& what) { problems_ += what + "; "; }

void TerminalModel::feed(std::string_view in) {
  while (!in.empty()) {
    const char c = in.front();
    if (c == '\x1b') {
      in.remove_prefix(1);
      escape(in);
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      in.remove_prefix(1);
      control(c);
    } else {
      print(takeUtf8(in));
    }
  }
}

void TerminalModel::print(char32_t c) {
  // A deferred wrap is carried out only when another character follows, so the last column of the
  // bottom row can be filled without scrolling.
  if (pendingWrap_) {
    pendingWrap_ = false;
    x_ = 0;
    if (y_ == rows_ - 1) {
      note("wrote past the bottom right: the screen would scroll");
      return;
    }
    ++y_;
  }
  ModelCell cell = pen_;
  cell.glyph = c;
  cells_[static_cast<size_t>(y_ * columns_ + x_)] = cell;
  if (x_ < columns_ - 1) {
    ++x_;
  } else if (xenl_) {
    // The cursor stays on the last column; a carriage return, backspace or cursor movement before
    // the next character cancels the wrap.
    pendingWrap_ = true;
  } else if (y_ == rows_ - 1) {
    note("wrote the bottom right on a terminal that wraps at once: the screen would scroll");
  } else {
    x_ = 0;
    ++y_;
  }
}

void TerminalModel::control(char c) {
  switch (c) {
    case '\r':
      x_ = 0;
      break;
    case '\b':
      x_ = std::max(0, x_ - 1);
      break;
    case '\a':
    case '\x0f':  // shift in: the standard character set, which it never left
      return;
    default:
      note("control " + std::to_string(static_cast<int>(c)));
      return;
  }
  // Bell and shift in have returned above, so they leave a pending wrap in place.
  pendingWrap_ = false;
}

void TerminalModel::escape(std::string_view& in) {
  if (in.empty()) return note("a lone Esc at the end");
  const char c = in.front();
  in.remove_prefix(1);
  switch (c) {
    case '[':
      return csi(in);
    case '7':
      // Pen and pending wrap are saved with the position, so a restore also brings back the look
      // the next character is written in.
      saved_ = {x_, y_, pendingWrap_, pen_};
      return;
    case '8':
      x_ = saved_.x;
      y_ = saved_.y;
      pendingWrap_ = saved_.pendingWrap;
      pen_ = saved_.pen;
      return;
    case '(':  // a character set; only the standard one is chosen
      if (!in.empty()) in.remove_prefix(1);
      return;
    case '=':
    case '>':
      return;    // keypad modes
    case ']': {  // a title: up to BEL
      const size_t end = in.find('\a');
      in.remove_prefix(end == std::string_view::npos ? in.size() : end + 1);
      return;
    }
    default:
      note(std::string("Esc ") + c);
  }
}

void TerminalModel::csi(std::string_view& in) {
  std::string prefix;
  while (!in.empty() && (in.front() == '?' || in.front() == '>' || in.front() == '=')) {
    prefix += in.front();
    in.remove_prefix(1);
  }
  std::vector<int> p;
  // -1 marks an omitted parameter, so ";5" is read as {-1, 5}.
  int value = -1;
  while (!in.empty() && ((in.front() >= '0' && in.front() <= '9') || in.front() == ';')) {
    if (in.front() == ';') {
      p.push_back(value);
      value = -1;
    } else {
      value = (value < 0 ? 0 : value * 10) + (in.front() - '0');
    }
    in.remove_prefix(1);
  }
  // Pushed even without digits, so the list is never empty and a bare "m" reaches sgr as one
  // omitted parameter.
  p.push_back(value);
  if (in.empty()) return note("an unfinished control sequence");
  const char final = in.front();
  in.remove_prefix(1);
  // Zero counts as omitted: with a default of 1, both "C" and "0C" move by one.
  auto arg = [&p](size_t i, int otherwise) { return i < p.size() && p[i] > 0 ? p[i] : otherwise; };
  if (!prefix.empty()) {
    if (prefix == "?" && (final == 'h' || final == 'l' || final == 's' || final == 'r' || final == 'c')) {
      for (int mode : p)
        if (mode == 25 && (final == 'h' || final == 'l')) cursorVisible_ = final == 'h';
      return;
    }
    return note("CSI " + prefix + " " + final);
  }
  const int n = arg(0, 1);
  switch (final) {
    case 'H':
    case 'f':
      // Parameters count from 1 and the grid from 0: "21;15H" goes to row 20, column 14, held to
      // the screen's edge.
      y_ = std::min(arg(0, 1), rows_) - 1;
      x_ = std::min(arg(1, 1), columns_) - 1;
      break;
    case 'G':
      x_ = std::min(n, columns_) - 1;
      break;
    case 'd':
      y_ = std::min(n, rows_) - 1;
      break;
    case 'C':
      x_ = std::min(x_ + n, columns_ - 1);
      break;
    case 'D':
      x_ = std::max(x_ - n, 0);
      break;
    case 'A':
      y_ = std::max(y_ - n, 0);
      break;
    case 'B':
      y_ = std::min(y_ + n, rows_ - 1);
      break;
    case 'K':
      if (arg(0, 0) != 0) return note("erase in line other than to its end");
      erase(x_, y_, columns_ - x_);
      break;
    case 'X':
      erase(x_, y_, std::min(n, columns_ - x_));
      break;
    case 'J':
      if (arg(0, 0) == 0) {
        erase(x_, y_, columns_ - x_);
        for (int y = y_ + 1; y < rows_; ++y) erase(0, y, columns_);
      } else if (arg(0, 0) == 2) {
        for (int y = 0; y < rows_; ++y) erase(0, y, columns_);
      } else {
        return note("erase in display from its start");
      }
      break;
    case '@':  // the rest of the line moves right; blanks come in at the cursor
      // Runs from the right so that each cell is read before it is overwritten.
      for (int x = columns_ - 1; x >= x_; --x)
        if (x - n >= x_)
          cells_[static_cast<size_t>(y_ * columns_ + x)] = cells_[static_cast<size_t>(y_ * columns_ + x - n)];
      erase(x_, y_, std::min(n, columns_ - x_));
      break;
    case 'P':  // the rest of the line moves left; blanks come in at its end
      for (int x = x_; x < columns_; ++x)
        if (x + n < columns_)
          cells_[static_cast<size_t>(y_ * columns_ + x)] = cells_[static_cast<size_t>(y_ * columns_ + x + n)];
      // The maximum keeps a large count from blanking cells left of the cursor: at column 75 of
      // 80, n = 10 erases the five cells from 75.
      erase(std::max(x_, columns_ - n), y_, std::min(n, columns_ - x_));
      break;
    case 'L':  // the lines from the cursor's move down; as xterm, the cursor goes to the line's start
      // Copies bottom up for the same reason. With 25 rows, the cursor on row 5 and n = 1, rows 24
      // to 6 each take the row above, then row 5 is blanked.
      for (int y = rows_ - 1; y >= y_ + std::min(n, rows_ - y_); --y) copyRow(y - n, y);
      for (int y = y_; y < std::min(y_ + n, rows_); ++y) erase(0, y, columns_);
      x_ = 0;
      break;
    case 'M':  // the lines below the cursor's move up
      for (int y = y_; y + n < rows_; ++y) copyRow(y + n, y);
      for (int y = std::max(y_, rows_ - n); y < rows_; ++y) erase(0, y, columns_);
      x_ = 0;
      break;
    case 'm':
      // Returns past the reset at the end, so a colour change after the last column keeps the
      // pending wrap.
      sgr(p);
      return;
    case 'r':  // scrolling region: the whole screen here; homes the cursor
      x_ = y_ = 0;
      break;
    case 'h':
    case 'l':
    case 't':
      return;  // modes and window reports of no concern here
    default:
      return note(std::string("CSI ") + final);
  }
  pendingWrap_ = false;
}

void TerminalModel::copyRow(int from, int to) {
  std::copy_n(cells_.begin() + from * columns_, columns_, cells_.begin() + to * columns_);
}

void TerminalModel::erase(int x, int y, int count) {
  ModelCell blank;
  // With background colour erase, blanks take the pen's whole look, attributes included; otherwise
  // they are default cells.
  if (bce_) {
    blank = pen_;
    blank.glyph = U' ';
  }
  for (int i = 0; i < count; ++i) cells_[static_cast<size_t>(y * columns_ + x + i)] = blank;
}

void TerminalModel::sgr(const std::vector<int>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    // An omitted parameter becomes 0 and so resets the pen.
    const int a = std::max(p[i], 0);
    if (a == 0) pen_ = ModelCell{};
    else if (a == 1) pen_.bold = true;
    else if (a == 2) pen_.dim = true;
    else if (a == 4) pen_.underline = true;
    else if (a == 5) pen_.blink = true;
    else if (a == 7) pen_.reverse = true;
    else if (a == 22) pen_.bold = pen_.dim = false;
    else if (a == 24) pen_.underline = false;
    else if (a == 25) pen_.blink = false;
    else if (a == 27) pen_.reverse = false;
    else if (a >= 30 && a <= 37) pen_.foreground = static_cast<int16_t>(a - 30);
    else if (a == 39) pen_.foreground = -1;
    else if (a >= 40 && a <= 47) pen_.background = static_cast<int16_t>(a - 40);
    else if (a == 49) pen_.background = -1;
    else if (a >= 90 && a <= 97) pen_.foreground = static_cast<int16_t>(a - 90 + 8);
    else if (a >= 100 && a <= 107) pen_.background = static_cast<int16_t>(a - 100 + 8);
    else if ((a == 38 || a == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (a == 38 ? pen_.foreground : pen_.background) = static_cast<int16_t>(p[i + 2]);
      // Skips the 5 and the colour index, which would otherwise be read as attributes: in "38;5;4"
      // the 4 would turn on underline.
      i += 2;
    } else {
      note("SGR " + std::to_string(a));
    }
  }
}

}  // namespace tvplatform::termtest
