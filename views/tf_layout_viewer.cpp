/*
 * Draws a transformation as a scrollable diagram of boxes, with the question's text before and
 * after it on the first row. All positions are kept in diagram coordinates and shifted by the
 * scroll offset when drawn. Each draw composes the whole view in row buffers, first the
 * surrounding text and then the boxes, and writes the rows out at the end. Keys are turned into a
 * target offset first, and only then are the offset, the scroll bars and the picture brought into
 * line with it.
 */
#include "views/tf_layout_viewer.h"

#include <algorithm>
#include <vector>

#include "exercise/transform.h"
#include "tv/draw_buffer.h"
#include "tv/keys.h"

namespace {

// Single characters without a terminator, so drawBlock has to pass a count of 1 with them.
constexpr char barGlyph = '\xB3';
constexpr char cornerGlyph = '\xC0';
constexpr char lineGlyph = '\xC4';

// The furthest offset that still fills the view; 0 when all of it fits.
int lastOffset(int limit, int size) { return std::max(0, limit - size); }

// Stands in for a question without a graph: an empty diagram.
Transform* orEmpty(Transform* transform) {
  // Static, so it outlives any viewer whose layout refers to it.
  static Transform none;
  return transform ? transform : &none;
}

}  // namespace

TTFLayoutViewer::TTFLayoutViewer(const TRect& bounds, Transform* transform, const char* prefix, const char* suffix,
                                 TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar), layout(orEmpty(transform)), prefixText(prefix), suffixText(suffix) {
  eventMask |= evBroadcast;
  // The texts stand beside the diagram, so they add to the width but not to the height: 10 + 12
  // characters around a diagram of 40 columns scroll over 62.
  setLimit(prefixText.length() + suffixText.length() + layout.totalWidth, layout.totalHeight);
}

TPalette& TTFLayoutViewer::getPalette() const {
  static TPalette palette("\x1A\x1D\x1C", 3);
  return palette;
}

// Flags match the boxes by index. Boxes beyond the end of `counted` lose their highlight, so an
// empty vector clears them all.
void TTFLayoutViewer::highlightBlocks(const std::vector<bool>& counted) {
  for (int i = 0; i < layout.count; ++i) {
    const auto n = static_cast<size_t>(i);
    layout.layoutBlocks[i]->highlighted = n < counted.size() && counted[n];
  }
  drawView();
}

void TTFLayoutViewer::draw() {
  // Fetches two palette entries at once: the low byte asks for entry 1, the text, and the high
  // byte for entry 2, the frame.
  const TAttrPair colours = getColor(0x0201);
  const uchar normal = colours[0];
  const uchar frame = colours[1];
  const uchar highlight = getColor(3)[0];
  // Several boxes can share a screen row, so the rows are gathered here and written only when all
  // boxes are in.
  std::vector<TDrawBuffer> rows(static_cast<size_t>(std::max(size.y, 0)));
  for (TDrawBuffer& row : rows) row.moveChar(0, ' ', normal, size.x);

  const int prefixLength = prefixText.length();
  // The texts belong to diagram row 0 and disappear as soon as the view scrolls down.
  if (delta.y == 0 && !rows.empty()) {
    if (delta.x < prefixLength) rows[0].moveStr(0, prefixText.cstr() + delta.x, normal, textPage(), size.x);
    const int suffixStart = prefixLength + layout.totalWidth;
    if (suffixStart < delta.x + size.x) {
      const int at = suffixStart - delta.x;
      // A negative start means the suffix begins left of the view. With a prefix of 10, a diagram
      // of 40 and delta.x 55, `at` is -5, so five characters are skipped and the rest starts at
      // column 0.
      const int skip = std::max(0, -at);
      if (skip < suffixText.length())
        rows[0].moveStr(std::max(0, at), suffixText.cstr() + skip, normal, textPage(), size.x - std::max(0, at));
    }
  }
  for (int i = 0; i < layout.count; ++i)
    drawBlock(*layout.layoutBlocks[i], prefixLength, rows.data(), normal, frame, highlight);
  for (int y = 0; y < size.y; ++y) writeLine(0, y, size.x, 1, rows[static_cast<size_t>(y)]);
}

// A box: on each wording's line the bar and the wording, the bar alone on
// the rows below them, and the bottom line closed by the corner.
void TTFLayoutViewer::drawBlock(const TFLayoutBlock& box, int originX, TDrawBuffer* rows, uchar normal, uchar frame,
                                uchar highlight) {
  // View coordinates, negative for a box partly scrolled off to the left or top. With a prefix of
  // 10, column 5 and delta.x 8, the box starts at 7.
  const int left = originX + box.column - delta.x;
  const int top = box.row - delta.y;
  if (left >= size.x || left + box.width <= 0 || top >= size.y || top + box.height <= 0) return;

  const VKStrings::StringSet& wordings = box.block->alternatives;
  // Glyphs left of the view are dropped; the buffer clips the right. The
  // lines are the framework's glyphs, the wordings the book's text.
  auto put = [&](TDrawBuffer& row, int x, const char* text, uchar attr, int count,
                 const codec::CodePage& page = codec::cp437()) {
    for (int k = 0; k < count && text[k] != '\0'; ++k)
      if (x + k >= 0 && x + k < size.x) {
        row.putGlyph(x + k, page.toUnicode(static_cast<uchar>(text[k])));
        row.putAttribute(x + k, attr);
      }
  };
  for (int line = 0; line < box.height; ++line) {
    const int y = top + line;
    // `rows` has one buffer for each visible row, so lines outside the view must be skipped before
    // indexing it.
    if (y < 0 || y >= size.y) continue;
    TDrawBuffer& row = rows[y];
    const bool bottom = line == box.height - 1;
    if (bottom) {
      put(row, left, &cornerGlyph, frame, 1);
      for (int k = 1; k < box.width; ++k) put(row, left + k, &lineGlyph, frame, 1);
      continue;
    }
    put(row, left, &barGlyph, frame, 1);
    if (line < wordings.getCount())
      put(row, left + 1, wordings.at(line), box.highlighted ? highlight : normal, box.width - 1, textPage());
  }
}

// Works out where a key would scroll to without moving anything. False means the key does not
// scroll; each key that does changes one axis only.
bool TTFLayoutViewer::keyTarget(ushort keyCode, TPoint& target) const {
  target = delta;
  switch (ctrlToArrow(keyCode)) {
    case kbHome:
      target.x = 0;
      break;
    case kbEnd:
      target.x = lastOffset(limit.x, size.x);
      break;
    case kbLeft:
      if (target.x > 0) --target.x;
      break;
    case kbRight:
      if (target.x + size.x < limit.x) ++target.x;
      break;
    case kbUp:
      if (target.y > 0) --target.y;
      break;
    case kbDown:
      if (target.y + size.y < limit.y) ++target.y;
      break;
    case kbPgUp:
      target.y = target.y >= size.y ? target.y - size.y : 0;
      break;
    case kbPgDn:
      // With 12 rows in a view of 5, paging down goes from 0 to 5 and then to 7, where the last
      // row shows. The outer max gives 0 when the diagram is shorter than the view.
      target.y = std::max(0, std::min(target.y + size.y, limit.y - size.y));
      break;
    case kbCtrlPgUp:
      target.y = 0;
      break;
    case kbCtrlPgDn:
      target.y = lastOffset(limit.y, size.y);
      break;
    default:
      return false;
  }
  return true;
}

void TTFLayoutViewer::scrollToTarget(TPoint target) {
  const bool xChanged = target.x != delta.x;
  const bool yChanged = target.y != delta.y;
  // Set here and not left to the scroll bars, so a viewer without them scrolls too.
  delta = target;
  if (xChanged && hScrollBar) hScrollBar->setParams(target.x, 0, limit.x - size.x, size.x / 2, 1);
  // A page is one row less than the height, so one row stays in sight as a link; across, a page is
  // half the width.
  if (yChanged && vScrollBar) vScrollBar->setParams(target.y, 0, limit.y - size.y, size.y - 1, 1);
  if (xChanged || yChanged) drawView();
}

void TTFLayoutViewer::handleEvent(TEvent& event) {
  TScroller::handleEvent(event);
  if (event.what != evKeyDown) return;
  TPoint target;
  // Other keys are left uncleared for the views that come after this one.
  if (!keyTarget(event.keyDown.keyCode, target)) return;
  scrollToTarget(target);
  clearEvent(event);
}
