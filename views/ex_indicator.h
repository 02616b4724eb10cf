// The strip on the bottom edge of an exercise window: the current question's
// number and the stop watch. It tells its window when a countdown runs out.
#pragma once

#include <cstdint>

#include "tv/view.h"
#include "views/stop_watch.h"
#include "views/timer_client.h"

class TExIndicator : public TView, public TimerClient {
 public:
  // Set while the window is active. The window shows and hides its
  // indicator as it gains and loses activity; the indicator takes that as
  // this marker instead, so it always stays on the frame.
  static constexpr ushort sfActiveMarker = 0x0400;

  explicit TExIndicator(const TRect& bounds);

  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;
  // A stopped countdown shows 00:00 for good.
  bool wantsTimer() const override { return !(stopWatch.flags() & TStopWatch::stopped); }

  // Only the view's own record is streamed; a read indicator starts afresh.
  const char* streamableName() const override { return "TExIndicator"; }
  static TStreamable* build();

  // `question` is 0-based; redraws only when something changed.
  void setQuestion(uint16_t question, uint16_t flag);
  void startCountdown(unsigned minutes);
  // A new stop watch, counting up from now as when the window opened; a
  // countdown that ran out is gone with the old one.
  void restartWatch();
  // What the status line says when a countdown enters its last seconds.
  static constexpr const char* lastSecondsWarning = "Less than 30 seconds left.";

  uint16_t currentQuestion() const { return question; }
  uint16_t indicatorFlag() const { return flag; }
  const TStopWatch& watch() const { return stopWatch; }

 private:
  void warnOfLastSeconds();

  TStopWatch stopWatch;
  uint16_t question = 0;
  uint16_t flag = 0;
  bool warned = false;
};
