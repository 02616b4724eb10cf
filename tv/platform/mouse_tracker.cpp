/*
 * Decodes the bits of a mouse report's button code into an action, modifier state and button set.
 * Presses and releases update the held set, and every event returned carries that set as it stands
 * afterwards. Reports that are dropped leave it unchanged.
 */
#include "tv/platform/mouse_tracker.h"

#include <limits>

namespace tvplatform {
namespace {

constexpr uint16_t kShiftBit = 4, kMetaBit = 8, kCtrlBit = 16, kMotionBit = 32, kWheelBit = 64;
constexpr uint16_t kExtraButtonsBit = 128;  // buttons 8-11: not ours

// SGR numbers the buttons left, middle, right; the framework left, right,
// middle.
constexpr uint8_t kButtonBits[4] = {0x01, 0x04, 0x02, 0x00};

uint16_t controlStateOf(uint16_t code) {
  uint16_t state = 0;
  if (code & kShiftBit) state |= kbLeftShiftState;
  if (code & kMetaBit) state |= kbAltState;
  if (code & kCtrlBit) state |= kbCtrlState;
  return state;
}

int16_t clampCoordinate(int32_t v) {
  return static_cast<int16_t>(v > std::numeric_limits<int16_t>::max() ? std::numeric_limits<int16_t>::max() : v);
}

}  // namespace

std::optional<MouseInput> MouseTracker::translate(const MouseReport& report) {
  const uint16_t code = report.buttonCode;
  if (code & kExtraButtonsBit) return std::nullopt;
  MouseInput m;
  m.x = clampCoordinate(report.x);
  m.y = clampCoordinate(report.y);
  m.controlKeyState = controlStateOf(code);
  // The low two bits pick the button: code 18 is 16 + 2, the right button (0x02) with Ctrl.
  const uint8_t button = kButtonBits[code & 3];
  // Wheel codes reuse the low bits as direction, 64 up and 65 down, so they must be handled before
  // the button cases and never touch held_.
  if (code & kWheelBit) {
    if ((code & 3) > 1 || report.released) return std::nullopt;  // horizontal wheel
    m.action = (code & 3) == 0 ? MouseAction::wheelUp : MouseAction::wheelDown;
  } else if (code & kMotionBit) {
    // A drag keeps the buttons pressed earlier.
    m.action = MouseAction::move;
  } else if (report.released) {
    m.action = MouseAction::release;
    held_ &= static_cast<uint8_t>(~button);
    if ((code & 3) == 3) held_ = 0;  // a release that does not say which button
  } else {
    if (button == 0) return std::nullopt;
    m.action = MouseAction::press;
    held_ |= button;
  }
  m.buttons = held_;
  return m;
}

}  // namespace tvplatform
