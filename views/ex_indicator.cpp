/*
 * Paints an edge line with the question number and a stop watch set into it, and passes on what
 * the watch reports. Timer events go to the watch: a tick redraws and may trigger the warning,
 * while the end of a countdown is broadcast to the owner. Activity arrives as a change of
 * visibility, which setState() turns into a marker that draw() reads for colour and line style.
 */
#include "views/ex_indicator.h"

#include <cstdio>

#include "core/commands.h"
#include "tv/accessibility.h"
#include "tv/group.h"
#include "tv/program.h"
#include "tv/status_line.h"

namespace {

constexpr char singleLine = '\xC4';
constexpr char doubleLine = '\xCD';
constexpr uchar blinkBit = 0x80;

}  // namespace

TExIndicator::TExIndicator(const TRect& bounds) : TView(bounds) {
  eventMask |= evBroadcast | evTimer;
  // Top and bottom both move with the owner's bottom edge, so the strip keeps its height and stays
  // there.
  growMode = gfGrowLoY | gfGrowHiY;
  // Leaves minutes and seconds, so the text is MM:SS.
  stopWatch.setFormat(TClock::showHundredths | TClock::showHours, false);
}

TStreamable* TExIndicator::build() { return new TExIndicator(TRect(0, 0, 0, 0)); }

TPalette& TExIndicator::getPalette() const {
  static TPalette palette("\x01\x02\x03", 3);
  return palette;
}

void TExIndicator::draw() {
  uchar color;
  char line;
  if (state & sfDragging) {
    color = getColor(3);
    line = singleLine;
  } else if (state & sfActiveMarker) {
    color = getColor(2);
    line = doubleLine;
  } else {
    color = getColor(1);
    line = singleLine;
  }
  TDrawBuffer b;
  b.moveChar(0, line, color, size.x);

  char text[32];
  std::snprintf(text, sizeof text, " %u ", static_cast<unsigned>(question) + 1);
  b.moveStr(2, text, color);

  const bool blinking = (stopWatch.flags() & TStopWatch::lastSeconds) != 0 && TAccessibility::countdownBlinks();
  std::snprintf(text, sizeof text, " %s ", stopWatch.text());
  // The high bit of the attribute asks for blinking text.
  b.moveStr(7, text, blinking ? static_cast<uchar>(color | blinkBit) : color);

  writeLine(0, 0, size.x, 1, b);
}

void TExIndicator::setState(ushort aState, bool enable) {
  if (aState & sfVisible) {
    aState = static_cast<ushort>((aState & ~sfVisible) | sfActiveMarker);
    // Never really hidden, so a group that is already on screen still has
    // to expose it.
    if (owner && (owner->state & sfExposed) && !(state & sfExposed)) TView::setState(sfExposed, true);
  }
  const ushort before = state;
  TView::setState(aState, enable);
  // draw() looks at only these two state flags, so other changes need no redraw here.
  if ((before ^ state) & (sfActiveMarker | sfDragging)) drawView();
}

void TExIndicator::setQuestion(uint16_t aQuestion, uint16_t aFlag) {
  if (aQuestion == question && aFlag == flag) return;
  question = aQuestion;
  flag = aFlag;
  drawView();
}

void TExIndicator::restartWatch() {
  // The new watch comes with its default format, so the two fields have to be switched off again.
  stopWatch = TStopWatch();
  stopWatch.setFormat(TClock::showHundredths | TClock::showHours, false);
  warned = false;
  drawView();
}

void TExIndicator::startCountdown(unsigned minutes) {
  stopWatch.startCountdown(ClockTime::fromMinutes(minutes));
  warned = false;
  drawView();
}

// Said once per countdown on the status line, where a screen reader hears
// it too; the figures alone would have to be watched.
void TExIndicator::warnOfLastSeconds() {
  // Ticks keep coming during the last seconds, so warned holds back repeats until startCountdown()
  // or restartWatch() clears it.
  if (warned || !(stopWatch.flags() & TStopWatch::lastSeconds)) return;
  warned = true;
  message(TProgram::statusLine, evBroadcast, cmStatusMessage, const_cast<char*>(lastSecondsWarning));
}

void TExIndicator::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (stopWatch.handleTimer(event)) {
    case cmTimerTick:
      drawView();
      warnOfLastSeconds();
      break;
    case cmTimeUp:
      drawView();
      message(owner, evBroadcast, cmTimeUp, this);
      break;
    default:
      break;
  }
}
