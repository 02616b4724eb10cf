#include "tv/keys.h"

#include <cctype>
#include <cstring>

namespace {

// Letters by scan code from 0x10 (the QWERTY rows); blanks where no letter is.
constexpr char kLettersFrom0x10[] = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
constexpr uchar kFirstLetterScan = 0x10;
// Alt+1 .. Alt+0, Alt+- and Alt+= have scan codes 0x78 onwards.
constexpr char kDigitsFrom0x78[] = "1234567890-=";
constexpr uchar kFirstDigitScan = 0x78;

}  // namespace

ushort ctrlToArrow(ushort keyCode) {
  static constexpr uchar ctrlChars[] = {0x13, 0x04, 0x05, 0x18, 0x01, 0x06, 0x07, 0x16, 0x12, 0x03, 0x08};
  static constexpr ushort arrows[] = {kbLeft, kbRight, kbUp,   kbDown, kbHome, kbEnd,
                                      kbDel,  kbIns,   kbPgUp, kbPgDn, kbBack};
  const uchar ch = keyCode & 0xFF;
  for (unsigned i = 0; i < sizeof ctrlChars; ++i)
    if (ch == ctrlChars[i]) return arrows[i];
  return keyCode;
}

ushort getAltCode(char c) {
  // strchr would find the table's own terminator for 0.
  if (c == 0) return 0;
  if (c == ' ') return kbAltSpace;
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const char* p = std::strchr(kDigitsFrom0x78, up))
    return static_cast<ushort>((kFirstDigitScan + (p - kDigitsFrom0x78)) << 8);
  if (up >= 'A' && up <= 'Z') {
    const char* p = std::strchr(kLettersFrom0x10, up);
    // A is at index 14, giving scan code 0x1E and key code 0x1E00.
    return static_cast<ushort>((kFirstLetterScan + (p - kLettersFrom0x10)) << 8);
  }
  return 0;
}

char getAltChar(ushort keyCode) {
  if (keyCode == kbAltSpace) return ' ';
  // A character byte means an ordinary key.
  if ((keyCode & 0xFF) != 0) return 0;
  const int scan = keyCode >> 8;
  const int letter = scan - kFirstLetterScan;
  if (letter >= 0 && letter < static_cast<int>(sizeof kLettersFrom0x10 - 1) && kLettersFrom0x10[letter] != ' ')
    return kLettersFrom0x10[letter];
  const int digit = scan - kFirstDigitScan;
  if (digit >= 0 && digit < static_cast<int>(sizeof kDigitsFrom0x78 - 1)) return kDigitsFrom0x78[digit];
  return 0;
}

int cstrlen(const char* s) {
  int n = 0;
  for (; s && *s; ++s)
    if (*s != '~') ++n;
  return n;
}

char hotKey(const char* s) {
  const char* p = s ? std::strchr(s, '~') : nullptr;
  // A closing '~' with nothing after it marks no key.
  if (!p || p[1] == 0) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
}
