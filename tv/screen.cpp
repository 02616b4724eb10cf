/*
 * Keeps the frame the program draws, its cells and cursor, as static state shared by all views,
 * and hands it to the platform driver in flush(). resize() is where the buffer gets its size, and
 * init() calls it with the driver's dimensions. init() and setVideoMode() use the driver without
 * asking whether there is one, while flush() and showMonochrome() do nothing without it.
 */
#include "tv/screen.h"

#include <algorithm>

#include "tv/platform/driver.h"

ushort TScreen::screenWidth = 0;
ushort TScreen::screenHeight = 0;
ushort TScreen::screenMode = TScreen::smCO80;
TScreenCell* TScreen::screenBuffer = nullptr;
std::vector<TScreenCell> TScreen::cells_;
int TScreen::cursorX_ = 0;
int TScreen::cursorY_ = 0;
bool TScreen::cursorVisible_ = false;
bool TScreen::cursorBlock_ = false;

void TScreen::init() {
  auto& d = tvplatform::driver();
  screenMode = static_cast<ushort>((screenMode & smFont8x8) | (d.hasColors() ? smCO80 : smMono));
  resize(d.columns(), d.rows());
  cursorVisible_ = false;
}

void TScreen::setVideoMode(ushort mode) {
  const bool colors = tvplatform::driver().hasColors();
  ushort base = mode & 0x00FF;
  if (!colors) base = smMono;
  else if (base != smBW80 && base != smMono) base = smCO80;
  screenMode = static_cast<ushort>(base | (mode & smFont8x8));
  tvplatform::driver().requestRows(mode & smFont8x8 ? 50 : 25);
}

void TScreen::resize(int columns, int rows) {
  // At least one cell in each direction keeps the buffer from being empty.
  columns = std::clamp(columns, 1, maxViewWidth);
  rows = std::clamp(rows, 1, 1000);
  // The new cells first: without memory for them the screen stays as it was.
  std::vector<TScreenCell> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows), TScreenCell{' ', 0x07});
  screenWidth = static_cast<ushort>(columns);
  screenHeight = static_cast<ushort>(rows);
  // The mode tells what the screen shows: more than 25 rows is the small font.
  if (rows > 25) screenMode |= smFont8x8;
  else screenMode &= ~smFont8x8;
  // The cells move to new storage and start blank, so screenBuffer is set again, pointers from
  // cellAt() no longer hold, and the views have to be redrawn.
  cells_.swap(cells);
  screenBuffer = cells_.data();
}

void TScreen::clearScreen() { std::fill(cells_.begin(), cells_.end(), TScreenCell{' ', 0x07}); }

void TScreen::setCursor(int x, int y, bool visible, bool block) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
  cursorBlock_ = block;
}

void TScreen::flush() {
  if (!tvplatform::hasDriver() || cells_.empty()) return;
  auto& d = tvplatform::driver();
  d.presentFrame(screenBuffer, screenWidth, screenHeight, {cursorX_, cursorY_, cursorVisible_, cursorBlock_});
}

TRect TScreen::keptAtCentre(const TRect& classic) {
  constexpr int classicWidth = 80, classicHeight = 25;
  TRect r = classic;
  // On 132 x 25 the shift is (132 - 80) / 2 = 26 columns and no rows. A smaller screen gives 0,
  // not a negative shift.
  r.move(std::max(0, (screenWidth - classicWidth) / 2), std::max(0, (screenHeight - classicHeight) / 2));
  return r;
}

void TScreen::showMonochrome(bool monochrome) {
  if (tvplatform::hasDriver()) tvplatform::driver().showMonochrome(monochrome);
}
