// Which code page a book's texts are in. The root block's header carries it
// in the three words the format leaves to the authoring tool (info1-info3):
// two words of signature, so that whatever an older book holds there is
// never taken for a page, then the page's number. A book without the
// signature is code page 437, as every book was before pages were stored.
// Older players never look at those words: they show such a book's bytes as
// code page 437.
#pragma once

#include <cstdint>
#include <optional>

#include "codec/code_page.h"

class VKExHeader;

// The signature's two words; as bytes in the file they read "CdPg".
inline constexpr uint16_t kCodePageSignature1 = 0x6443;
inline constexpr uint16_t kCodePageSignature2 = 0x6750;

// True when the words hold the signature, whatever page follows it.
inline bool holdsCodePageSignature(uint16_t info1, uint16_t info2) {
  return info1 == kCodePageSignature1 && info2 == kCodePageSignature2;
}

// The number of the page the root header names: 437 without the signature.
uint16_t storedCodePageNumber(const VKExHeader& root);

// The page the root header names; null when it names one the program does
// not know.
const codec::CodePage* storedCodePage(const VKExHeader& root);

// What a book of `page` stores in its root header's three words: nothing
// (all zero, as books always had) for code page 437, else the signature and
// the page's number.
struct CodePageWords {
  uint16_t info1 = 0, info2 = 0, info3 = 0;
};
CodePageWords codePageWords(const codec::CodePage& page);
