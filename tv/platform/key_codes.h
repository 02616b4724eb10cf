// DOS key codes (scan code << 8 | character) the terminal driver produces.
// The framework has its own names for the same values; these stay private to
// the driver so the two never meet in one translation unit.
#pragma once

#include <cstdint>

namespace tvplatform::dos {

// High byte 0x01 is the key, low byte 0x1B its character; a low byte of 0 means the key gives no
// character.
inline constexpr uint16_t kbEsc = 0x011B;
inline constexpr uint16_t kbAltEsc = 0x0100;
inline constexpr uint16_t kbBack = 0x0E08;
// Differs from Backspace in the character byte only, 0x7F against 0x08.
inline constexpr uint16_t kbCtrlBack = 0x0E7F;
inline constexpr uint16_t kbAltBack = 0x0E00;
inline constexpr uint16_t kbTab = 0x0F09;
inline constexpr uint16_t kbShiftTab = 0x0F00;
// Has a high byte of its own, since 0x0F00 is already Shift+Tab.
inline constexpr uint16_t kbAltTab = 0xA500;
inline constexpr uint16_t kbEnter = 0x1C0D;
inline constexpr uint16_t kbCtrlEnter = 0x1C0A;
inline constexpr uint16_t kbAltEnter = 0x1C00;
// Alt+Space keeps this code too, so only the shift state tells the two apart.
inline constexpr uint16_t kbSpace = 0x3920;

// The low byte must stay outside 0x20-0x7E: withAlt takes such codes for characters and would not
// look in the named-key table.
inline constexpr uint16_t kbUp = 0x4800;
inline constexpr uint16_t kbDown = 0x5000;
inline constexpr uint16_t kbLeft = 0x4B00;
inline constexpr uint16_t kbRight = 0x4D00;
inline constexpr uint16_t kbHome = 0x4700;
inline constexpr uint16_t kbEnd = 0x4F00;
inline constexpr uint16_t kbPgUp = 0x4900;
inline constexpr uint16_t kbPgDn = 0x5100;
inline constexpr uint16_t kbIns = 0x5200;
inline constexpr uint16_t kbDel = 0x5300;

inline constexpr uint16_t kbCtrlUp = 0x8D00;
inline constexpr uint16_t kbCtrlDown = 0x9100;
inline constexpr uint16_t kbCtrlLeft = 0x7300;
inline constexpr uint16_t kbCtrlRight = 0x7400;
inline constexpr uint16_t kbCtrlHome = 0x7700;
inline constexpr uint16_t kbCtrlEnd = 0x7500;
inline constexpr uint16_t kbCtrlPgUp = 0x8400;
inline constexpr uint16_t kbCtrlPgDn = 0x7600;
// The high bytes 0x04-0x07 are also those of the digits 3-6; the zero low byte keeps Ctrl+Ins,
// 0x0400, apart from a typed 3, 0x0433.
inline constexpr uint16_t kbCtrlIns = 0x0400;
inline constexpr uint16_t kbCtrlDel = 0x0600;
inline constexpr uint16_t kbShiftIns = 0x0500;
inline constexpr uint16_t kbShiftDel = 0x0700;

inline constexpr uint16_t kbAltUp = 0x9800;
inline constexpr uint16_t kbAltDown = 0xA000;
inline constexpr uint16_t kbAltLeft = 0x9B00;
inline constexpr uint16_t kbAltRight = 0x9D00;
inline constexpr uint16_t kbAltHome = 0x9700;
inline constexpr uint16_t kbAltEnd = 0x9F00;
inline constexpr uint16_t kbAltPgUp = 0x9900;
inline constexpr uint16_t kbAltPgDn = 0xA100;
inline constexpr uint16_t kbAltIns = 0xA200;
inline constexpr uint16_t kbAltDel = 0xA300;

inline constexpr uint16_t kbF1 = 0x3B00;  // F1-F10 follow on: 0x3B00-0x4400
// F10 ends at 0x4400 and F11 does not follow it, so each modifier needs a second base for F11 and
// F12.
inline constexpr uint16_t kbF11 = 0x8500;
inline constexpr uint16_t kbF12 = 0x8600;
// A typed character without a code page 437 form.
inline constexpr uint16_t kbUntypable = 0xFF00;
// The tens lie end to end: Shift 0x5400-0x5D00, Ctrl 0x5E00-0x6700, Alt 0x6800-0x7100.
inline constexpr uint16_t kbShiftF1 = 0x5400;
inline constexpr uint16_t kbShiftF11 = 0x8700;
inline constexpr uint16_t kbCtrlF1 = 0x5E00;
inline constexpr uint16_t kbCtrlF11 = 0x8900;
inline constexpr uint16_t kbAltF1 = 0x6800;
inline constexpr uint16_t kbAltF11 = 0x8B00;

// Adding 0x100 per digit puts Alt+9 at 0x8000, directly before Alt+0.
inline constexpr uint16_t kbAlt1 = 0x7800;  // Alt+1-Alt+9 follow on
inline constexpr uint16_t kbAlt0 = 0x8100;
inline constexpr uint16_t kbAltMinus = 0x8200;
inline constexpr uint16_t kbAltEqual = 0x8300;

}  // namespace tvplatform::dos
