// Turns SGR mouse reports into mouse events. The terminal reports which
// button changed; the framework wants the buttons held after each action,
// so the tracker remembers them between reports.
#pragma once

#include <optional>

#include "tv/platform/driver.h"
#include "tv/platform/escape_sequence.h"

namespace tvplatform {

class MouseTracker {
 public:
  // Nothing for reports the framework has no use for (horizontal wheel,
  // extra buttons).
  std::optional<MouseInput> translate(const MouseReport& report);

  // After a resize or focus loss the terminal may never report a release.
  void reset() { held_ = 0; }
  uint8_t held() const { return held_; }

 private:
  uint8_t held_ = 0;
};

}  // namespace tvplatform
