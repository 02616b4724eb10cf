// The application's status line: the framework's items, followed by a
// one-line hint for the current help context read from the hint file.
#pragma once

#include <memory>
#include <string>

#include "help/hint_collection.h"
#include "tv/status_line.h"

class THintStatusLine : public TStatusLine {
 public:
  THintStatusLine(const TRect& bounds, TStatusDef& aDefs);
  ~THintStatusLine() override;

  // Its stream record is the status line's: hints are never stored with it.
  static constexpr const char* name = "THintStatusLine";
  const char* streamableName() const override { return name; }
  static TStreamable* build();

  void shutDown() override;
  // A cmLoadHints broadcast names the hint file in its infoPtr.
  void handleEvent(TEvent& event) override;
  const char* hint(ushort aHelpCtx) override;

  // True when the file was read; otherwise the hints loaded before stay,
  // and without any the hint area says why there are none.
  bool loadHints(const char* fileName);
  // What the hint area shows while there are no hints.
  void setNotice(const std::string& text);
  const std::string& notice() const { return notice_; }

  // Null until a hint file has been read.
  std::unique_ptr<THintCollection> hints;

 private:
  std::string notice_;
};
