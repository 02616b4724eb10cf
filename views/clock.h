// A time of day refreshed from the system clock at a chosen interval, with a
// choice of which fields of "HH:MM:SS:hh" it shows.
#pragma once

#include <cstdint>

#include "views/clock_time.h"
#include "views/ticker.h"

class TClock : public TTicker {
 public:
  // Format bits of clockFlags; the stop watch adds its own above them.
  static constexpr uint16_t showHundredths = 0x01;
  static constexpr uint16_t showSeconds = 0x02;
  static constexpr uint16_t showMinutes = 0x04;
  static constexpr uint16_t showHours = 0x08;
  static constexpr uint16_t defaultFormat = showHours | showMinutes | showSeconds;

  // Refresh intervals in timer ticks of 1/18.2 s.
  static constexpr uint16_t fastInterval = 1;
  static constexpr uint16_t secondInterval = 18;

  TClock();

  const char* streamableName() const override { return "TClock"; }
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  bool tick(int32_t tickCount) override;
  // The shown part of the time, in a buffer shared by all clocks, valid
  // until the next call.
  virtual const char* text();
  virtual void setFormat(uint16_t bits, bool on);

  const ClockTime& time() const { return now; }
  uint16_t flags() const { return clockFlags; }
  uint16_t shownFrom() const { return firstCol; }
  uint16_t shownTo() const { return endCol; }
  uint16_t refreshInterval() const { return interval; }

 protected:
  // Cuts a formatted time to the shown columns.
  const char* shownPart(const ClockTime& t) const;

  ClockTime now;
  uint16_t firstCol = 0;
  uint16_t endCol = 8;
  uint16_t interval = secondInterval;
  int32_t lastTick = 0;
  uint16_t clockFlags = 0;
};
