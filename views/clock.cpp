#include "views/clock.h"

#include <cstring>

namespace {

char shownBuffer[32];

}  // namespace

TClock::TClock() {
  setFormat(defaultFormat, true);
  now = ClockTime::now();
}

TStreamable* TClock::build() { return new TClock; }

void* TClock::read(ipstream& is) {
  // The record restores the flags as they were written, not on top of the
  // defaults the build function chose.
  const uint16_t stored = is.readWord();
  clockFlags = 0;
  setFormat(stored, true);
  return this;
}

void TClock::write(opstream& os) const { os.writeWord(clockFlags); }

bool TClock::tick(int32_t tickCount) {
  // A tick count below the last one means the count restarted (at midnight
  // on the original timer, or on wrap-around): refresh rather than wait for
  // the old count to come round again. A second delivery of the same timer
  // event sees a difference of 0 and changes nothing.
  const int64_t elapsed = int64_t{tickCount} - lastTick;
  if (elapsed >= 0 && elapsed < interval) return false;
  lastTick = tickCount;
  now = ClockTime::now();
  return true;
}

const char* TClock::text() { return shownPart(now); }

const char* TClock::shownPart(const ClockTime& t) const {
  std::strncpy(shownBuffer, t.format(), sizeof shownBuffer - 1);
  shownBuffer[sizeof shownBuffer - 1] = '\0';
  const std::size_t length = std::strlen(shownBuffer);
  if (endCol < length) shownBuffer[endCol] = '\0';
  return shownBuffer + (firstCol < length ? firstCol : length);
}

void TClock::setFormat(uint16_t bits, bool on) {
  if (on) {
    clockFlags |= bits;
  } else {
    clockFlags &= static_cast<uint16_t>(~bits);
  }
  if (clockFlags & showHundredths) {
    endCol = 11;
    interval = fastInterval;
  } else if (clockFlags & (showSeconds | showMinutes)) {
    endCol = (clockFlags & showSeconds) ? 8 : 5;
    interval = secondInterval;
  }
  if (clockFlags & showHours) {
    firstCol = 0;
  } else if (clockFlags & (showMinutes | showSeconds)) {
    firstCol = (clockFlags & showMinutes) ? 3 : 6;
  }
  if (firstCol >= endCol) setFormat(defaultFormat, true);
}
