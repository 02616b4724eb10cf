// The tables the build makes from iconv and utf8proc (codec/make_tables.cpp
// writes their definitions). Only the codec reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "codec/code_page.h"

namespace codec::tables {

// What a lookup by number or name reads: kept apart from the pages' large
// tables so that finding a page touches none of the others.
struct PageName {
  uint16_t number;
  char name[16];       // as sources and messages write it: "852", "ISO-8859-16"
  char iconvName[16];  // "CP852", "ISO-8859-16"
  char otherName[16];  // "IBM852", "windows-1251", or empty
  char languages[64];  // "Central European"
};

extern const std::size_t kPageCount;
extern const PageName kPageNames[];
extern const CodePage kPages[];

// Letters that are another letter with an accent or a stroke, by scalar:
// scalar << 16 | the letter without it, for the letters of the Basic
// Multilingual Plane.
extern const std::size_t kBaseLetterCount;
extern const uint32_t kBaseLetters[];

}  // namespace codec::tables
