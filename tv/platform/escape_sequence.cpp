/*
 * Decodes the bytes that follow an ESC, keeping no state between calls. decodeEscapeSequence picks
 * CSI or SS3 by the first byte; decodeCsi looks for the final byte, has parseParameters split the
 * numbers before it and passes them to csiMouse or csiKey. As long as the result is incomplete,
 * the caller appends a byte and calls again with the whole text, which is then scanned from its
 * start.
 */
#include "tv/platform/escape_sequence.h"

#include <array>
#include <optional>

#include "tv/platform/key_codes.h"
#include "tv/platform/key_decoder.h"

namespace tvplatform {
namespace {

using Kind = SequenceResult::Kind;

constexpr size_t kMaxParameters = 4;
constexpr int32_t kParameterLimit = 100000;  // larger values are refused, never overflow

struct Parameters {
  std::array<int32_t, kMaxParameters> values{};
  size_t count = 0;
  char privateMarker = 0;  // '<', '?', ... before the digits
  bool valid = true;

  // The fallback stands for parameters beyond count; one left empty between semicolons is counted
  // and reads as 0.
  int32_t at(size_t i, int32_t fallback) const { return i < count ? values[i] : fallback; }
};

// Reads "<digits>;<digits>..." between the introducer and the final byte.
Parameters parseParameters(std::string_view body) {
  Parameters p;
  size_t i = 0;
  if (!body.empty() && body[0] >= 0x3C && body[0] <= 0x3F) p.privateMarker = body[i++];
  if (i == body.size()) return p;
  // Any text after the marker makes at least one parameter: ";5" gives two, 0 and 5, while an
  // empty body gives none.
  p.count = 1;
  for (; i < body.size() && p.valid; ++i) {
    const char c = body[i];
    if (c == ';') {
      p.valid = p.count < kMaxParameters;
      if (p.valid) ++p.count;
    } else if (c >= '0' && c <= '9') {
      int32_t& v = p.values[p.count - 1];
      // The limit is checked after each digit, so v is at most 100000 before this step and 1000009
      // after it.
      v = v * 10 + (c - '0');
      p.valid = v <= kParameterLimit;
    } else {
      p.valid = false;  // sub-parameters and intermediates: nothing we decode
    }
  }
  return p;
}

// The parameter is one more than the modifier bits: 5 leaves 4, which is Ctrl in xterm's
// numbering, and 1 means no modifier. Values outside 2-16 count as unmodified.
uint8_t modifiersOf(int32_t parameter) {
  if (parameter < 2 || parameter > 16) return 0;
  const int32_t bits = parameter - 1;
  uint8_t mods = bits & 7;
  if (bits & 8) mods |= modAlt;  // Meta counts as Alt
  return mods;
}

std::optional<NamedKey> namedKeyOfFinal(char final) {
  switch (final) {
    case 'A':
      return NamedKey::up;
    case 'B':
      return NamedKey::down;
    case 'C':
      return NamedKey::right;
    case 'D':
      return NamedKey::left;
    case 'H':
      return NamedKey::home;
    case 'F':
      return NamedKey::end;
    default:
      return std::nullopt;
  }
}

std::optional<KeyInput> tildeKey(int32_t number, uint8_t mods) {
  switch (number) {
    case 1:
    case 7:
      return namedKeyInput(NamedKey::home, mods);
    case 2:
      return namedKeyInput(NamedKey::insert, mods);
    case 3:
      return namedKeyInput(NamedKey::del, mods);
    case 4:
    case 8:
      return namedKeyInput(NamedKey::end, mods);
    case 5:
      return namedKeyInput(NamedKey::pageUp, mods);
    case 6:
      return namedKeyInput(NamedKey::pageDown, mods);
    default:
      break;
  }
  // F1-F12 as 11-15, 17-21, 23-24: the gaps are the old terminal's.
  static constexpr std::array<int32_t, 12> kFunctionNumbers = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  // The position in the table gives the key: 17 is at index 5, hence F6.
  for (size_t i = 0; i < kFunctionNumbers.size(); ++i)
    if (kFunctionNumbers[i] == number) return functionKeyInput(static_cast<int>(i) + 1, mods);
  return std::nullopt;
}

// The second parameter holds the modifiers, except in the modifyOtherKeys form. CSI 1;5D is
// Ctrl+Left; CSI D has no parameters, falls back to 1 and is plain Left.
std::optional<KeyInput> csiKey(const Parameters& p, char final) {
  if (p.privateMarker) return std::nullopt;
  const uint8_t mods = modifiersOf(p.at(1, 1));
  if (auto named = namedKeyOfFinal(final)) return namedKeyInput(*named, mods);
  if (final >= 'P' && final <= 'S') return functionKeyInput(final - 'P' + 1, mods);
  switch (final) {
    case 'Z':
      return KeyInput{dos::kbShiftTab, kbLeftShiftState};
    case '~':
      // The modifiers come before the character code in this form, so CSI 27;5;13~ is Ctrl+Enter.
      if (p.at(0, 0) == 27)  // xterm modifyOtherKeys: CSI 27;mods;code ~
        return decodeModifiedCharacter(static_cast<char32_t>(p.at(2, 0)), modifiersOf(p.at(1, 1)));
      return tildeKey(p.at(0, 0), mods);
    case 'u':
      // The character code comes first: CSI 97;5u is Ctrl+A.
      return decodeModifiedCharacter(static_cast<char32_t>(p.at(0, 0)), mods);
    default:
      return std::nullopt;
  }
}

// A malformed report stays unknown but keeps its length, so the caller can drop it whole.
SequenceResult csiMouse(const Parameters& p, char final, size_t length) {
  SequenceResult r;
  r.length = length;
  if (p.count != 3 || (final != 'M' && final != 'm') || p.values[1] < 1 || p.values[2] < 1) return r;
  r.kind = Kind::mouse;
  r.mouse.buttonCode = static_cast<uint16_t>(p.values[0]);
  // Reports count columns and rows from 1, MouseReport from 0.
  r.mouse.x = p.values[1] - 1;
  r.mouse.y = p.values[2] - 1;
  r.mouse.released = final == 'm';
  return r;
}

// Without a key the kind stays unknown; the length is set either way.
SequenceResult keyResult(std::optional<KeyInput> key, size_t length) {
  SequenceResult r;
  r.length = length;
  if (key) {
    r.kind = Kind::key;
    r.key = *key;
  }
  return r;
}

// The older mouse report, CSI M and three bytes of button, column and row,
// each offset by 32: what terminals without SGR reports send.
SequenceResult decodeX10Mouse(std::string_view text) {
  constexpr size_t kLength = 5;
  if (text.size() < kLength) return {Kind::incomplete, text.size(), {}, {}};
  const auto byte = [&text](size_t i) { return static_cast<int32_t>(static_cast<unsigned char>(text[i])); };
  SequenceResult r;
  r.length = kLength;
  // The button may be 0, but columns and rows start at 1, so their lowest byte is 33.
  if (byte(2) < 32 || byte(3) < 33 || byte(4) < 33) return r;
  r.kind = Kind::mouse;
  r.mouse.buttonCode = static_cast<uint16_t>(byte(2) - 32);
  r.mouse.x = byte(3) - 33;
  r.mouse.y = byte(4) - 33;
  // The old report does not say which button was released: low bits 3 mean a release, unless the
  // motion bit 32 or the wheel bit 64 is set. Button byte 35 gives 3, a release.
  r.mouse.released = (r.mouse.buttonCode & 3) == 3 && (r.mouse.buttonCode & 96) == 0;
  return r;
}

SequenceResult decodeCsi(std::string_view text) {
  // This test has to come first: the scan below would take the M as the final byte and leave the
  // three payload bytes to arrive as typed keys.
  if (isX10MouseReport(text)) return decodeX10Mouse(text);
  // The scan starts after '[', which itself lies in the range of final bytes.
  for (size_t i = 1; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x40 && c <= 0x7E) {
      const Parameters p = parseParameters(text.substr(1, i - 1));
      if (!p.valid) return keyResult(std::nullopt, i + 1);
      if (p.privateMarker == '<') return csiMouse(p, static_cast<char>(c), i + 1);
      return keyResult(csiKey(p, static_cast<char>(c)), i + 1);
    }
    // The length excludes the byte that broke the sequence, since that byte belongs to whatever
    // comes next.
    if (c < 0x20 || c > 0x7E) return keyResult(std::nullopt, i);  // broken off
  }
  return {Kind::incomplete, text.size(), {}, {}};
}

// SS3: ESC O, optionally a modifier digit (old xterm: ESC O 5 P), the final.
SequenceResult decodeSs3(std::string_view text) {
  size_t i = 1;
  uint8_t mods = 0;
  // The digit follows the same numbering as a CSI parameter, so ESC O 5 P is Ctrl+F1.
  if (i < text.size() && text[i] >= '2' && text[i] <= '8') mods = modifiersOf(text[i++] - '0');
  if (i >= text.size()) return {Kind::incomplete, text.size(), {}, {}};
  const char final = text[i];
  std::optional<KeyInput> key;
  if (auto named = namedKeyOfFinal(final)) key = namedKeyInput(*named, mods);
  else if (final >= 'P' && final <= 'S') key = functionKeyInput(final - 'P' + 1, mods);
  else if (final == 'M') key = KeyInput{dos::kbEnter, 0};
  return keyResult(key, i + 1);
}

}  // namespace

bool isX10MouseReport(std::string_view text) { return text.size() >= 2 && text[0] == '[' && text[1] == 'M'; }

SequenceResult decodeEscapeSequence(std::string_view text) {
  if (text.empty()) return {Kind::incomplete, 0, {}, {}};
  if (text[0] == '[') return decodeCsi(text);
  if (text[0] == 'O') return decodeSs3(text);
  // Text with another first byte is no sequence, so the result claims no bytes of it.
  return keyResult(std::nullopt, 0);
}

}  // namespace tvplatform
