// A desktop whose background shows a fixed picture over the shaded pattern.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/background.h"
#include "tv/desktop.h"

class TPosterBackground : public TBackground {
 public:
  static constexpr const char* name = "TPosterBackground";

  TPosterBackground(const TRect& bounds, char aPattern);
  const char* streamableName() const override { return name; }
  static TStreamable* build();

  // Replaces the picture: lines separated by carriage returns, a blank shows
  // the pattern, an underscore a real blank. Null leaves no picture.
  void setText(const char* text);
  void draw() override;
  void handleEvent(TEvent& event) override;

  std::vector<std::string> lines;
  uint16_t lineCount = 0;
};

class TPosterDeskTop : public TDeskTop {
 public:
  static constexpr const char* name = "TPosterDeskTop";
  static constexpr char posterPattern = '\xB0';

  explicit TPosterDeskTop(const TRect& bounds);
  const char* streamableName() const override { return name; }
  static TStreamable* build();
  static TBackground* initBackground(TRect r);
};
