// Finds where a new frame is the screen the terminal shows with something
// moved by one place: the rest of a line moved right (a letter typed into
// an answer that has outgrown its gap) or left (one taken back), or a run
// of lines moved down (an answer wrapped onto a new line) or up. A terminal
// that can insert and delete characters and lines makes such a move for a
// few bytes, where writing the moved cells again costs them all.
#pragma once

#include <vector>

namespace tvplatform {

// Cells `from` to `to` of a row: moved right, the cells from..to-1 now
// stand one place further (to's old cell is gone, from's is new); moved
// left, from+1..to now stand one place nearer (from's old cell is gone,
// to's is new).
struct CellShift {
  enum class Way { none, right, left };
  Way way = Way::none;
  int from = 0, to = 0;
};

// Rows `from` to `to`: moved down, rows from..to-1 now stand one lower
// (to's old row is gone, from is new); moved up, from+1..to now stand one
// higher (from's old row is gone, to is new).
struct LineShift {
  enum class Way { none, down, up };
  Way way = Way::none;
  int from = 0, to = 0;
};

namespace shift_detail {

// A move is worth trying only where it leaves at least this many cells
// or rows right that were wrong before.
constexpr int kLeastGain = 3;

template <class Cell>
int sameCells(const Cell* a, const Cell* b, int n) {
  int same = 0;
  for (int i = 0; i < n; ++i) same += a[i] == b[i];
  return same;
}

}  // namespace shift_detail

// `shown` and `wanted` are one row of `width` cells each.
template <class Cell>
CellShift findCellShift(const Cell* shown, const Cell* wanted, int width) {
  int first = 0, last = width - 1;
  while (first < width && shown[first] == wanted[first]) ++first;
  while (last > first && shown[last] == wanted[last]) --last;
  if (last - first < shift_detail::kLeastGain) return {};
  int right = 0, left = 0, same = 0;
  for (int x = first; x <= last; ++x) {
    same += shown[x] == wanted[x];
    if (x > first) right += shown[x - 1] == wanted[x];
    if (x < last) left += shown[x + 1] == wanted[x];
  }
  const int span = last - first;
  if (right >= left && right - same >= shift_detail::kLeastGain && 2 * right >= span)
    return {CellShift::Way::right, first, last};
  if (left - same >= shift_detail::kLeastGain && 2 * left >= span) return {CellShift::Way::left, first, last};
  return {};
}

// `shown` and `wanted` are `height` rows of `width` cells each. The moved
// rows are the changed rows at the bottom of the change that match their
// neighbour above (down) or below (up) in most cells; the row that is new
// is written afresh anyway.
template <class Cell>
LineShift findLineShift(const Cell* shown, const Cell* wanted, int width, int height) {
  auto row = [width](const Cell* cells, int y) { return cells + static_cast<long>(y) * width; };
  int first = 0, last = height - 1;
  while (first < height && shift_detail::sameCells(row(shown, first), row(wanted, first), width) == width) ++first;
  while (last > first && shift_detail::sameCells(row(shown, last), row(wanted, last), width) == width) --last;
  if (last - first < shift_detail::kLeastGain) return {};
  const int mostly = width - width / 4;
  // How many of the moved rows a move makes right, against leaving them.
  auto gain = [&](int y, int from) {
    const int moved = shift_detail::sameCells(row(shown, from), row(wanted, y), width);
    if (moved < mostly) return -1;
    return moved - shift_detail::sameCells(row(shown, y), row(wanted, y), width) > 0 ? 1 : 0;
  };
  LineShift best;
  int bestGain = 0;
  {
    int y = last, gained = 0;
    for (int g; y > first && (g = gain(y, y - 1)) >= 0; --y) gained += g;
    if (gained > bestGain && y < last) best = {LineShift::Way::down, y, last}, bestGain = gained;
  }
  {
    int y = last - 1, gained = 0;
    for (int g; y >= first && (g = gain(y, y + 1)) >= 0; --y) gained += g;
    if (gained > bestGain && y + 1 < last) best = {LineShift::Way::up, y + 1, last}, bestGain = gained;
  }
  return bestGain >= shift_detail::kLeastGain ? best : LineShift{};
}

}  // namespace tvplatform
