// The application's status line: the framework's items, followed by a
// one-line hint for the current help context read from the hint file. For
// about two seconds after a key was refused it says why instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "help/hint_collection.h"
#include "tv/status_line.h"
#include "views/timer_client.h"

class THintStatusLine : public TStatusLine, public TimerClient {
 public:
  THintStatusLine(const TRect& bounds, TStatusDef& aDefs);
  ~THintStatusLine() override;

  // Its stream record is the status line's: hints are never stored with it.
  static constexpr const char* name = "THintStatusLine";
  const char* streamableName() const override { return name; }
  static TStreamable* build();

  void shutDown() override;
  // A cmLoadHints broadcast names the hint file in its infoPtr; a
  // cmStatusMessage one carries a message to show. A typed character that
  // has no form on the screen is refused here, with a message.
  void handleEvent(TEvent& event) override;
  const char* hint(ushort aHelpCtx) override;
  void draw() override;

  // Shows `text` over the whole line until the timer finds it has been up
  // for messageTicks.
  void showMessage(const char* text);
  const std::string& message() const { return message_; }
  // Only a message shown has a time to end.
  bool wantsTimer() const override { return !message_.empty(); }
  // Ticks of 1/18.2 s a message stays at least; timer events come once a
  // second, so it shows for 1.5 to 2.5 seconds.
  static constexpr int32_t messageTicks = 27;
  // Where a message begins on the line.
  static constexpr int messageColumn = 1;

  // True when the file was read; otherwise the hints loaded before stay,
  // and without any the hint area says why there are none.
  bool loadHints(const char* fileName);
  // What the hint area shows while there are no hints.
  void setNotice(const std::string& text);
  const std::string& notice() const { return notice_; }

  // Null until a hint file has been read.
  std::unique_ptr<THintCollection> hints;

 private:
  void clearMessage();

  std::string notice_;
  std::string message_;
  int32_t messageShownAt_ = 0;
};
