/*
 * Turns characters, curses key codes and terminfo key names into DOS key codes with their shift
 * state. Key codes and names are looked up in tables and end in namedKeyInput or functionKeyInput.
 * Characters go through typedCharacterKeys, which may make several keys of one character;
 * decodeCharacter accepts just the single-key results, and decodeModifiedCharacter builds on it
 * for keys whose modifiers are reported apart. withAlt converts an already decoded key to its Alt
 * form. The tables are constant and no state is kept between calls.
 */
#include "tv/platform/key_decoder.h"

// This has to be defined before curses.h is read, or it has no effect on what that header
// declares.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <string>

#include "codec/cp437.h"
#include "codec/plain_forms.h"
#include "tv/platform/key_codes.h"

namespace tvplatform {
namespace {

using namespace dos;

// The four codes of one key. A combination of modifiers has no code of its own; namedKeyInput
// chooses one of these and reports the rest in the shift state.
struct NamedKeyCodes {
  uint16_t plain, shift, ctrl, alt;
};

// Indexed by NamedKey. Shift keeps the plain code except where the framework
// has codes of its own (Shift+Ins, Shift+Del).
constexpr std::array<NamedKeyCodes, 10> kNamedKeys = {{
    {kbUp, kbUp, kbCtrlUp, kbAltUp},
    {kbDown, kbDown, kbCtrlDown, kbAltDown},
    {kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},
    {kbRight, kbRight, kbCtrlRight, kbAltRight},
    {kbHome, kbHome, kbCtrlHome, kbAltHome},
    {kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},
    {kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns},
    {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
}};

// Scan codes of the PC keyboard for the ASCII characters (US layout).
constexpr std::array<uint8_t, 128> buildScanCodes() {
  // Characters that no call below sets keep 0, which altCharacterCode takes as having no key.
  std::array<uint8_t, 128> scan{};
  // Gives the characters consecutive scan codes from first, so their order is that of the keys: in
  // the row from 0x2B, c is fourth and gets 0x2E. A shifted row repeats the start of its plain row
  // because both are the same keys.
  auto set = [&scan](std::string_view chars, uint8_t first) {
    for (char c : chars) scan[static_cast<uint8_t>(c)] = first++;
  };
  set("1234567890-=", 0x02);
  set("!@#$%^&*()_+", 0x02);
  set("qwertyuiop[]", 0x10);
  set("QWERTYUIOP{}", 0x10);
  set("asdfghjkl;'`", 0x1E);
  set("ASDFGHJKL:\"~", 0x1E);
  set("\\zxcvbnm,./", 0x2B);
  set("|ZXCVBNM<>?", 0x2B);
  scan[' '] = 0x39;
  return scan;
}
constexpr std::array<uint8_t, 128> kScanCodes = buildScanCodes();

// The modifiers do not tell which Shift key is held, so it is reported as the left one.
uint16_t stateOf(uint8_t modifiers) {
  uint16_t state = 0;
  if (modifiers & modShift) state |= kbLeftShiftState;
  if (modifiers & modAlt) state |= kbAltState;
  if (modifiers & modCtrl) state |= kbCtrlState;
  return state;
}

// The scan code is the high byte, so the next key is 0x0100 further: F3 is the first code plus
// 0x0200. F11 and F12 start from a code of their own. The number must be 1-12, which
// functionKeyInput checks.
uint16_t functionKeyCode(int number, uint16_t firstOfTen, uint16_t eleventh) {
  if (number <= 10) return static_cast<uint16_t>(firstOfTen + ((number - 1) << 8));
  return static_cast<uint16_t>(eleventh + ((number - 11) << 8));
}

// One row of the table that decodeCursesKey searches: a curses code and the key with modifiers it
// stands for.
struct CursesKey {
  int code;
  NamedKey key;
  uint8_t modifiers;
};

// Several codes may lead to one key. The scroll codes KEY_SR and KEY_SF are read as Shift+Up and
// Shift+Down.
const std::array<CursesKey, 26> kCursesKeys = {{
    {KEY_UP, NamedKey::up, 0},
    {KEY_DOWN, NamedKey::down, 0},
    {KEY_LEFT, NamedKey::left, 0},
    {KEY_RIGHT, NamedKey::right, 0},
    {KEY_HOME, NamedKey::home, 0},
    {KEY_END, NamedKey::end, 0},
    {KEY_PPAGE, NamedKey::pageUp, 0},
    {KEY_NPAGE, NamedKey::pageDown, 0},
    {KEY_IC, NamedKey::insert, 0},
    {KEY_DC, NamedKey::del, 0},
    {KEY_SR, NamedKey::up, modShift},
    {KEY_SF, NamedKey::down, modShift},
    {KEY_SLEFT, NamedKey::left, modShift},
    {KEY_SRIGHT, NamedKey::right, modShift},
    {KEY_SHOME, NamedKey::home, modShift},
    {KEY_SEND, NamedKey::end, modShift},
    {KEY_SPREVIOUS, NamedKey::pageUp, modShift},
    {KEY_SNEXT, NamedKey::pageDown, modShift},
    {KEY_SIC, NamedKey::insert, modShift},
    {KEY_SDC, NamedKey::del, modShift},
    // The keypad's corner keys.
    {KEY_A1, NamedKey::home, 0},
    {KEY_A3, NamedKey::pageUp, 0},
    {KEY_C1, NamedKey::end, 0},
    {KEY_C3, NamedKey::pageDown, 0},
    {KEY_LL, NamedKey::end, 0},
    {KEY_FIND, NamedKey::home, 0},
}};

// ncurses numbers modified function keys in blocks of twelve.
constexpr std::array<uint8_t, 5> kFunctionKeyBlocks = {0, modShift, modCtrl, modCtrl | modShift, modAlt};

// The name of an extended key without the digit that ends it; the digit carries the modifiers.
struct ExtendedName {
  std::string_view prefix;
  NamedKey key;
};

constexpr std::array<ExtendedName, 10> kExtendedNames = {{
    {"kUP", NamedKey::up},
    {"kDN", NamedKey::down},
    {"kLFT", NamedKey::left},
    {"kRIT", NamedKey::right},
    {"kHOM", NamedKey::home},
    {"kEND", NamedKey::end},
    {"kPRV", NamedKey::pageUp},
    {"kNXT", NamedKey::pageDown},
    {"kIC", NamedKey::insert},
    {"kDC", NamedKey::del},
}};

bool isAsciiLetter(char32_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Characters a learner can mean to type: not the C1 controls, surrogates,
// private use or what lies beyond Unicode.
bool isTypableScalar(char32_t ch) {
  if (ch >= 0x80 && ch < 0xA0) return false;
  if (ch >= 0xD800 && ch <= 0xDFFF) return false;
  if (ch >= 0xE000 && ch <= 0xF8FF) return false;
  return ch <= 0x10FFFF;
}

// Takes an ASCII letter of either case, as the terminal may report both. For c the scan code is
// 0x2E and the control character 3, so the key code is 0x2E03.
KeyInput ctrlLetter(char32_t letter) {
  const char32_t upper = letter >= 'a' ? letter - 32 : letter;
  const auto code = static_cast<uint16_t>(kScanCodes[upper] << 8 | (upper - '@'));
  return {code, kbCtrlState};
}

// Control characters other than letters: ^\ ^] ^^ ^_.
std::optional<KeyInput> ctrlPunctuation(char32_t ch) {
  // The high byte is the scan code that kScanCodes has for the character: '^' is on key 0x07, so
  // 0x1E becomes 0x071E. A zero character also ends up here and gives no key.
  switch (ch) {
    case 0x1C:
      return KeyInput{0x2B1C, kbCtrlState};
    case 0x1D:
      return KeyInput{0x1B1D, kbCtrlState};
    case 0x1E:
      return KeyInput{0x071E, kbCtrlState};
    case 0x1F:
      return KeyInput{0x0C1F, kbCtrlState};
    default:
      return std::nullopt;
  }
}

std::optional<KeyInput> decodeControl(char32_t ch, BackspaceSends backspace) {
  switch (ch) {
    case 0x08:
      // Where the Backspace key sends DEL, 0x08 is free to mean Ctrl+Backspace; otherwise it is
      // Backspace itself. DEL is Backspace under either setting.
      return backspace == BackspaceSends::del ? KeyInput{kbCtrlBack, kbCtrlState} : KeyInput{kbBack, 0};
    case 0x09:
      return KeyInput{kbTab, 0};
    case 0x0D:
      return KeyInput{kbEnter, 0};
    case 0x1B:
      return KeyInput{kbEsc, 0};
    case 0x7F:
      return KeyInput{kbBack, 0};
    default:
      break;
  }
  if (ch >= 0x01 && ch <= 0x1A) return ctrlLetter(ch + '@');
  return ctrlPunctuation(ch);
}

// Alt with a character: letters and punctuation by scan code alone, the top
// row by its own codes.
std::optional<uint16_t> altCharacterCode(uint8_t ch) {
  // The codes of 1 to 9 are consecutive in the high byte; 0 does not follow from this sum and has
  // its own case.
  if (ch >= '1' && ch <= '9') return static_cast<uint16_t>(kbAlt1 + ((ch - '1') << 8));
  switch (ch) {
    case '0':
      return kbAlt0;
    case '-':
      return kbAltMinus;
    case '=':
      return kbAltEqual;
    case ' ':
      return kbSpace;
    default:
      break;
  }
  // The character byte stays 0: q has scan code 0x10 and gives 0x1000, and so does Q.
  if (ch < 0x80 && kScanCodes[ch] != 0) return static_cast<uint16_t>(kScanCodes[ch] << 8);
  return std::nullopt;
}

// Works back from a finished key code to the key. Shifted codes are matched too, so a key that is
// already shifted still finds its Alt code.
std::optional<uint16_t> altOfNamedOrFunction(uint16_t code) {
  for (const auto& k : kNamedKeys)
    if (code == k.plain || code == k.shift) return k.alt;
  for (int n = 1; n <= 12; ++n) {
    if (code == functionKeyCode(n, kbF1, kbF11) || code == functionKeyCode(n, kbShiftF1, kbShiftF11))
      return functionKeyCode(n, kbAltF1, kbAltF11);
  }
  switch (code) {
    case kbEsc:
      return kbAltEsc;
    case kbBack:
      return kbAltBack;
    case kbTab:
      return kbAltTab;
    case kbEnter:
      return kbAltEnter;
    default:
      return std::nullopt;
  }
}

}  // namespace

// One code has to stand for all modifiers: Ctrl goes before Alt, and Alt before Shift.
// Ctrl+Shift+Left therefore has the code of Ctrl+Left, with both modifiers in the shift state. The
// key's value is the index into kNamedKeys, so the enumeration and the table must keep the same
// order.
KeyInput namedKeyInput(NamedKey key, uint8_t modifiers) {
  const NamedKeyCodes& codes = kNamedKeys[static_cast<size_t>(key)];
  uint16_t code = codes.plain;
  if (modifiers & modCtrl) code = codes.ctrl;
  else if (modifiers & modAlt) code = codes.alt;
  else if (modifiers & modShift) code = codes.shift;
  return {code, stateOf(modifiers)};
}

std::optional<KeyInput> functionKeyInput(int number, uint8_t modifiers) {
  if (number < 1 || number > 12) return std::nullopt;
  uint16_t code = functionKeyCode(number, kbF1, kbF11);
  if (modifiers & modCtrl) code = functionKeyCode(number, kbCtrlF1, kbCtrlF11);
  else if (modifiers & modAlt) code = functionKeyCode(number, kbAltF1, kbAltF11);
  else if (modifiers & modShift) code = functionKeyCode(number, kbShiftF1, kbShiftF11);
  return KeyInput{code, stateOf(modifiers)};
}

std::optional<KeyInput> decodeCursesKey(int keyCode) {
  for (const auto& k : kCursesKeys)
    if (k.code == keyCode) return namedKeyInput(k.key, k.modifiers);
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(60)) {
    // KEY_F(15) gives index 14, which is block 1 and the third key: Shift+F3. The upper bound of
    // 60 gives index 59 and block 4, the last entry of kFunctionKeyBlocks.
    const int index = keyCode - KEY_F(1);
    return functionKeyInput(index % 12 + 1, kFunctionKeyBlocks[static_cast<size_t>(index / 12)]);
  }
  switch (keyCode) {
    case KEY_BTAB:
      return KeyInput{kbShiftTab, kbLeftShiftState};
    case KEY_ENTER:
      return KeyInput{kbEnter, 0};
    case KEY_BACKSPACE:
      return KeyInput{kbBack, 0};
    default:
      return std::nullopt;
  }
}

// The last digit is one more than the modifier bits, as in xterm's parameters: kLFT5 splits into
// kLFT and 4, which is Ctrl+Left. A name without a digit from 2 to 8 gives nothing.
std::optional<KeyInput> decodeExtendedKeyName(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  const char digit = name.back();
  if (digit < '2' || digit > '8') return std::nullopt;
  const std::string_view prefix = name.substr(0, name.size() - 1);
  for (const auto& n : kExtendedNames)
    if (n.prefix == prefix) return namedKeyInput(n.key, static_cast<uint8_t>(digit - '1'));
  return std::nullopt;
}

// An empty result means a control character that stands for no key. Other characters give at least
// one key, which may be the refused one.
std::vector<KeyInput> typedCharacterKeys(char32_t ch, BackspaceSends backspace) {
  if (ch < 0x20 || ch == 0x7F) {
    if (auto key = decodeControl(ch, backspace)) return {*key};
    return {};
  }
  // The character is kept twice, as the low byte of the code and as a Unicode scalar: a gives
  // 0x1E61 and 'a'. It must be below 128, the size of kScanCodes.
  auto ascii = [](unsigned char c) { return KeyInput{static_cast<uint16_t>(kScanCodes[c] << 8 | c), 0, c}; };
  const std::string_view plain = codec::plainFormOf(ch);
  // A plain form goes before the code page lookup, so a character that has one arrives as the keys
  // of that form, each carrying its own character instead of ch.
  if (!plain.empty()) {
    std::vector<KeyInput> keys;
    for (char c : plain) keys.push_back(ascii(static_cast<unsigned char>(c)));
    return keys;
  }
  if (ch < 0x80) return {ascii(static_cast<unsigned char>(ch))};
  if (!isTypableScalar(ch)) return {refusedKey()};
  const auto byte = codec::unicodeToCp437(ch);
  // No key types the control glyphs; a character code page 437 lacks still
  // travels with the refusal, for views of text in another page.
  if (!byte || *byte < 0x80) return {KeyInput{dos::kbUntypable, 0, ch}};
  // The scan-code half stays 0, since kScanCodes covers ASCII alone.
  return {KeyInput{*byte, 0, ch}};
}

// The zero character sets this apart from a refusal that still carries what was typed.
KeyInput refusedKey() { return KeyInput{dos::kbUntypable, 0, 0}; }

// For callers that need exactly one key: a character that makes none, several or a refused one
// gives nothing.
std::optional<KeyInput> decodeCharacter(char32_t ch, BackspaceSends backspace) {
  const std::vector<KeyInput> keys = typedCharacterKeys(ch, backspace);
  if (keys.size() != 1 || keys.front().keyCode == dos::kbUntypable) return std::nullopt;
  return keys.front();
}

// The terminal reports the character and its modifiers separately, so combinations with codes of
// their own are picked out before the ordinary decoding, which knows nothing of modifiers.
std::optional<KeyInput> decodeModifiedCharacter(char32_t ch, uint8_t modifiers) {
  std::optional<KeyInput> key;
  if ((modifiers & modCtrl) && isAsciiLetter(ch)) key = ctrlLetter(ch);
  else if ((modifiers & modCtrl) && (ch == 0x7F || ch == 0x08)) key = KeyInput{kbCtrlBack, 0};
  else if ((modifiers & modCtrl) && ch == 0x0D) key = KeyInput{kbCtrlEnter, 0};
  else if ((modifiers & modShift) && ch == 0x09) key = KeyInput{kbShiftTab, 0};
  else key = decodeCharacter(ch, BackspaceSends::del);
  if (!key) return std::nullopt;
  // Apart from letters, Ctrl is not yet in the shift state at this point, so Ctrl+Alt+1 still gets
  // the code of Alt+1; the Ctrl bit is added below.
  if (modifiers & modAlt) key = withAlt(*key);
  if (modifiers & (modCtrl | modAlt)) key->character = 0;  // a command, not typing
  key->controlKeyState |= stateOf(modifiers);
  return key;
}

KeyInput withAlt(KeyInput key) {
  KeyInput alt = key;
  alt.controlKeyState |= kbAltState;
  if (key.controlKeyState & kbCtrlState) return alt;  // Ctrl forms have no Alt codes
  // A printable low byte is looked up as a character; other keys are found by their whole code.
  const uint8_t ch = key.keyCode & 0xFF;
  std::optional<uint16_t> code;
  if (ch >= 0x20 && ch < 0x7F) code = altCharacterCode(ch);
  else code = altOfNamedOrFunction(key.keyCode);
  // A key without an Alt code keeps its code and character and differs just in the shift state.
  if (code) {
    alt.keyCode = *code;
    alt.character = 0;  // Alt+A is a command, not the letter
  }
  return alt;
}

}  // namespace tvplatform
