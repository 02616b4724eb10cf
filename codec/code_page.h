// The single-byte code pages book texts are written in. A book stores one
// byte per character, so every width, length and slot of the exercise
// models keeps its meaning; the page says which character each byte is.
// The framework's own texts (frames, menus, box drawing) are always code
// page 437.
//
// Each page is a block of constant tables made when the program is built
// (from glibc's iconv and Debian's utf8proc, see codec/make_tables.cpp): a
// page costs nothing at start-up, and only the pages a program looks at
// are ever paged in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace codec {

class CodePage {
 public:
  // The most characters a page answers for: its 255 bytes and the few
  // characters Unicode counts as the same as one of them (the ohm sign for
  // capital omega).
  static constexpr std::size_t maxScalars = 320;

  // Written by the table maker; read through the functions below. Every
  // character of every page lies in the Basic Multilingual Plane, so 16
  // bits hold it and a page's tables take 2.2 kB.
  struct Tables {
    uint8_t index;          // its place among the pages, in codePages() order
    uint16_t unicode[256];  // what each byte shows; U+FFFD for a byte the page leaves undefined
    uint8_t small[256];     // each capital's small letter, where the page has it; else the byte
    uint8_t capital[256];   // each small letter's capital, where the page has it; else the byte
    uint8_t plain[256];     // each accented letter's letter without the accent, where the page has it
    uint8_t letters[32];    // a bit per byte: Unicode calls it a letter
    uint16_t scalarCount;
    uint16_t scalars[maxScalars];  // the characters the page answers for, in order
    uint8_t bytes[maxScalars];     // the byte of each
  };

  constexpr explicit CodePage(const Tables& tables) : t_(tables) {}
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  // The number a book stores and a source names ("852", "1251"); pages
  // without one of their own (ISO-8859-16, KOI8-R) have the number
  // Windows gives them.
  uint16_t number() const;
  // The name a source setting and a message use: "852", "1251",
  // "ISO-8859-16".
  std::string_view name() const;
  // The languages it serves, in a few words ("Central European").
  std::string_view languages() const;

  // What the byte shows. 0x00 shows as a blank and the control bytes
  // 0x01-0x1F and 0x7F show their classic glyphs (0x10 the pointer ►), in
  // every page: the exercise models put them into lines of book text.
  char32_t toUnicode(uint8_t byte) const { return t_.unicode[byte]; }
  bool defines(uint8_t byte) const { return t_.unicode[byte] != kUndefined; }
  // The byte that shows `scalar`, or a character Unicode counts as the same
  // (U+2126 ohm sign as Ω); none when the page lacks it.
  std::optional<uint8_t> fromUnicode(char32_t scalar) const;
  // Only the byte that shows exactly `scalar`: a book's text must not turn
  // into other characters on the way.
  std::optional<uint8_t> exactByteOf(char32_t scalar) const;
  // For showing a text the page cannot hold (a file name): the byte itself,
  // else its letter without the accent or stroke (Ł as L), else its plain
  // form when that is one character (’ as '); none when nothing is near.
  std::optional<uint8_t> nearestByteOf(char32_t scalar) const;

  // Whether Unicode calls the byte's character a letter (ü ß é ł я ά).
  bool isLetter(uint8_t byte) const { return (t_.letters[byte >> 3] >> (byte & 7)) & 1; }
  // Case folding within the page: a capital's small letter (É as é, Ł as ł,
  // Я as я, Ά as ά), or the byte itself.
  uint8_t smallLetterOf(uint8_t byte) const { return t_.small[byte]; }
  // The other way: a small letter's capital (é as É, ς as Σ, ı as I), or
  // the byte itself. The two are no mirror images: Σ's small letter is σ,
  // and İ's is i, whose capital is I.
  uint8_t capitalLetterOf(uint8_t byte) const { return t_.capital[byte]; }
  // Accent folding within the page: an accented letter as its plain letter
  // (é as e, ł as l, ё as е, ά as α), or the byte itself.
  uint8_t plainLetterOf(uint8_t byte) const { return t_.plain[byte]; }

  // Bytes of this page as UTF-8.
  std::string toUtf8(std::string_view bytes) const;

  static constexpr char32_t kUndefined = 0xFFFD;

 private:
  Tables t_;
};

// Every page the program knows, in the order the book tool tries them when
// a source names none: 437 first, then the pages of the largest groups of
// languages.
std::span<const CodePage> codePages();

// The page of a book that names none, and of the framework's texts.
const CodePage& cp437();

// The page stored under `number`; null for a page the program does not know.
const CodePage* findCodePage(uint16_t number);
// The page a source names: its number or name ("852", "ISO-8859-16"), or
// the names iconv and other programs give it ("CP852", "IBM852",
// "windows-1251"), in any case; null for none.
const CodePage* findCodePage(std::string_view name);

}  // namespace codec
