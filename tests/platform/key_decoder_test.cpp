/*
 * Checks the stateless key decoding functions one by one: curses codes, extended terminfo names,
 * single characters, typed characters, Alt forms and modified characters. Each table pairs an
 * input with a key code and modifier state, and describe() and expected() turn both sides into
 * text so that a mismatch prints readably. For ordinary characters the code holds the scan code in
 * its high byte and the character in its low byte: 'a' is 0x1E61. A row with kNoKey expects no
 * result, and its state is then ignored.
 */
#include "tv/platform/key_decoder.h"

#include <gtest/gtest.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>
#include <vector>

#include "key_test_support.h"
#include "tv/platform/key_codes.h"

namespace tvplatform {
namespace {

constexpr uint16_t S = kbLeftShiftState, C = kbCtrlState, A = kbAltState;

struct CursesCase {
  int code;
  uint16_t key, state;
};

TEST(KeyDecoder, CursesKeysIncludingModifiedFunctionKeys) {
  // Function keys are numbered in blocks of twelve: 1 to 12 plain, then Shift, Ctrl, Ctrl+Shift
  // and Alt. KEY_F(34) is 24 + 10, so Ctrl+F10, and KEY_F(37) is 36 + 1, Ctrl+Shift+F1, which
  // shares its code with Ctrl+F1 and differs in state alone. 61 lies past the last block and gives
  // nothing.
  const CursesCase cases[] = {
      {KEY_UP, 0x4800, 0},        {KEY_DOWN, 0x5000, 0},  {KEY_LEFT, 0x4B00, 0},  {KEY_RIGHT, 0x4D00, 0},
      {KEY_HOME, 0x4700, 0},      {KEY_END, 0x4F00, 0},   {KEY_PPAGE, 0x4900, 0}, {KEY_NPAGE, 0x5100, 0},
      {KEY_IC, 0x5200, 0},        {KEY_DC, 0x5300, 0},    {KEY_SLEFT, 0x4B00, S}, {KEY_SR, 0x4800, S},
      {KEY_SDC, 0x0700, S},       {KEY_SIC, 0x0500, S},   {KEY_BTAB, 0x0F00, S},  {KEY_ENTER, 0x1C0D, 0},
      {KEY_BACKSPACE, 0x0E08, 0}, {KEY_F(1), 0x3B00, 0},  {KEY_F(10), 0x4400, 0}, {KEY_F(11), 0x8500, 0},
      {KEY_F(12), 0x8600, 0},     {KEY_F(13), 0x5400, S}, {KEY_F(22), 0x5D00, S}, {KEY_F(24), 0x8800, S},
      {KEY_F(25), 0x5E00, C},     {KEY_F(34), 0x6700, C}, {KEY_F(36), 0x8A00, C}, {KEY_F(37), 0x5E00, C | S},
      {KEY_F(49), 0x6800, A},     {KEY_F(58), 0x7100, A}, {KEY_F(59), 0x8B00, A}, {KEY_F(60), 0x8C00, A},
      {KEY_F(61), kNoKey, 0},     {KEY_MOUSE, kNoKey, 0}, {KEY_B2, kNoKey, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(decodeCursesKey(c.code)), expected(c.key, c.state)) << keyname(c.code);
}

struct NameCase {
  const char* name;
  uint16_t key, state;
};

TEST(KeyDecoder, ExtendedKeyNamesCarryTheirModifierDigit) {
  // The digit is one plus the bits 1 Shift, 2 Alt and 4 Ctrl. kLFT6 gives 5, Ctrl and Shift, and
  // takes the Ctrl code 0x7300 with both state bits; kUP4 gives 3, Alt and Shift, and takes the
  // Alt code. A name without a digit gives nothing, as do 1 and 9, although an escape sequence
  // with modifier 9 does count as Alt.
  const NameCase cases[] = {
      {"kLFT5", 0x7300, C},     {"kRIT5", 0x7400, C},     {"kUP5", 0x8D00, C},     {"kDN5", 0x9100, C},
      {"kHOM5", 0x7700, C},     {"kEND5", 0x7500, C},     {"kPRV5", 0x8400, C},    {"kNXT5", 0x7600, C},
      {"kDC5", 0x0600, C},      {"kIC5", 0x0400, C},      {"kLFT3", 0x9B00, A},    {"kRIT3", 0x9D00, A},
      {"kDC3", 0xA300, A},      {"kLFT2", 0x4B00, S},     {"kHOM2", 0x4700, S},    {"kDC2", 0x0700, S},
      {"kLFT6", 0x7300, C | S}, {"kLFT7", 0x7300, C | A}, {"kUP4", 0x9800, A | S}, {"kLFT", kNoKey, 0},
      {"kLFT9", kNoKey, 0},     {"kLFT1", kNoKey, 0},     {"kXYZ5", kNoKey, 0},    {"", kNoKey, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(decodeExtendedKeyName(c.name)), expected(c.key, c.state)) << c.name;
}

// The backspace field decides how 0x08 is read; the rows for other characters pass del.
struct CharacterCase {
  char32_t ch;
  BackspaceSends backspace;
  uint16_t key, state;
};

TEST(KeyDecoder, CharactersByScanCodeAndCodePage437) {
  constexpr auto del = BackspaceSends::del, ctrlH = BackspaceSends::ctrlH;
  // A control character keeps its value in the low byte and gains the scan code of its letter:
  // 0x01 becomes 0x1E01 with Ctrl. Enter, Tab and Esc are the exceptions, being keys of their own
  // without the Ctrl state, while 0x0A stays Ctrl+J. 0x7F is Backspace under either setting.
  const CharacterCase cases[] = {
      {U'a', del, 0x1E61, 0},      {U'A', del, 0x1E41, 0},      {U'z', del, 0x2C7A, 0}, {U'1', del, 0x0231, 0},
      {U'!', del, 0x0221, 0},      {U'0', del, 0x0B30, 0},      {U' ', del, 0x3920, 0}, {U'~', del, 0x297E, 0},
      {U'/', del, 0x352F, 0},      {U'\u00E9', del, 0x0082, 0},  // é
      {U'\u00FC', del, 0x0081, 0},                               // ü
      {U'\u2591', del, 0x00B0, 0},                               // light shade
      {U'\u0151', del, kNoKey, 0},                               // ő: not in code page 437
      {U'\u263A', del, kNoKey, 0},                               // the glyph of 0x01 is not a typed character
      {0x01, del, 0x1E01, C},      {0x1A, del, 0x2C1A, C},      {0x0A, del, 0x240A, C}, {0x0D, del, 0x1C0D, 0},
      {0x09, del, 0x0F09, 0},      {0x1B, del, 0x011B, 0},      {0x1D, del, 0x1B1D, C}, {0x00, del, kNoKey, 0},
      {0x7F, del, 0x0E08, 0},      {0x08, del, 0x0E7F, C},  // Backspace sends ^?: ^H is Ctrl+Backspace
      {0x7F, ctrlH, 0x0E08, 0},    {0x08, ctrlH, 0x0E08, 0},
  };
  // The cast makes the message show a number; C++20 deletes stream output of a char32_t to a
  // narrow stream.
  for (const auto& c : cases)
    EXPECT_EQ(describe(decodeCharacter(c.ch, c.backspace)), expected(c.key, c.state))
        << "U+" << std::hex << static_cast<uint32_t>(c.ch);
}

TEST(KeyDecoder, TypedCharactersGiveTheKeysOfWhatTheyStandFor) {
  // Unlike decodeCharacter, which gives nothing for a character it has no byte for,
  // typedCharacterKeys answers with kbUntypable, so the user's keystroke is not lost silently. A
  // character may stand for several keys, returned in typing order, and 0x00 yields an empty list.
  const struct {
    char32_t ch;
    std::vector<uint16_t> keys;
  } cases[] = {
      {U'a', {0x1E61}},
      {U'\u00E9', {0x0082}},  // é has its byte
      {U'\u00E6', {0x0091}},  // so has æ: a Danish learner types it as such
      {U'\u2019', {0x2827}},  // the curly apostrophe is typed as '
      {U'`', {0x2827}},
      {U'\u201C', {0x2822}},                  // “ as "
      {U'\u2013', {0x0C2D}},                  // – as -
      {U'\u00A0', {0x3920}},                  // a non-breaking space as a blank
      {U'\u2026', {0x342E, 0x342E, 0x342E}},  // … as three full stops
      {U'\u0153', {0x186F, 0x1265}},          // œ as o, e
      {U'\u2126', {0x00EA}},                  // the ohm sign is capital omega
      {U'\u20AC', {dos::kbUntypable}},        // € is refused, not taken for ε
      {U'\u00D8', {dos::kbUntypable}},        // Ø is not φ
      {U'\u03B2', {dos::kbUntypable}},        // β is not ß
      {U'\u2208', {dos::kbUntypable}},        // ∈ is not ε
      {U'\u4E2D', {dos::kbUntypable}},
      {0x00, {}},
  };
  for (const auto& c : cases) {
    // Just the key codes are compared here; modifier state and the carried character are not.
    std::vector<uint16_t> keys;
    for (const KeyInput& k : typedCharacterKeys(c.ch, BackspaceSends::del)) keys.push_back(k.keyCode);
    EXPECT_EQ(keys, c.keys) << "U+" << std::hex << static_cast<uint32_t>(c.ch);
  }
}

struct AltCase {
  KeyInput key;
  uint16_t altKey, altState;
};

TEST(KeyDecoder, AltFormsOfKeys) {
  // Letters lose their low byte, 0x1E61 to 0x1E00, but the digit row moves to codes of its own:
  // scan code plus 0x76, so '1' goes from 0x02 to 0x78 and '-' from 0x0C to 0x82. F1 and Shift+F1
  // share 0x6800 and are told apart by the Shift bit, which is kept. Where there is no Alt code,
  // the key code stays and only the state changes.
  const AltCase cases[] = {
      {{0x1E61, 0}, 0x1E00, A},      // a
      {{0x2D58, 0}, 0x2D00, A},      // X
      {{0x0231, 0}, 0x7800, A},      // 1
      {{0x0A39, 0}, 0x8000, A},      // 9
      {{0x0B30, 0}, 0x8100, A},      // 0
      {{0x0C2D, 0}, 0x8200, A},      // -
      {{0x3B00, 0}, 0x6800, A},      // F1
      {{0x5400, S}, 0x6800, A | S},  // Shift+F1
      {{0x4B00, 0}, 0x9B00, A},      // Left
      {{0x1C0D, 0}, 0x1C00, A},      // Enter
      {{0x0E08, 0}, 0x0E00, A},      // Backspace
      {{0x011B, 0}, 0x0100, A},      // Esc
      {{0x1E01, C}, 0x1E01, C | A},  // Ctrl+A keeps its code
      {{0x0082, 0}, 0x0082, A},      // é has no Alt code
  };
  for (const auto& c : cases) EXPECT_EQ(describe(withAlt(c.key)), describe(c.altKey, c.altState)) << describe(c.key);
}

TEST(KeyDecoder, ModifiedCharactersOfExtendedProtocols) {
  // The second argument takes mod flags, while the result carries kb state bits; the two sets are
  // separate.
  EXPECT_EQ(describe(decodeModifiedCharacter(0x7F, modCtrl)), describe(0x0E7F, C));
  EXPECT_EQ(describe(decodeModifiedCharacter(U'a', modCtrl)), describe(0x1E01, C));
  EXPECT_EQ(describe(decodeModifiedCharacter(U'x', modAlt)), describe(0x2D00, A));
  // Ctrl changes Enter's low byte from 0x0D to 0x0A and leaves its scan code 0x1C alone.
  EXPECT_EQ(describe(decodeModifiedCharacter(0x0D, modCtrl)), describe(0x1C0A, C));
  EXPECT_EQ(describe(decodeModifiedCharacter(0x09, modShift)), describe(0x0F00, S));
  // One past U+10FFFF, the last Unicode code point, so there is no character to decode.
  EXPECT_EQ(describe(decodeModifiedCharacter(0x110000, 0)), "nothing");
}

}  // namespace
}  // namespace tvplatform
