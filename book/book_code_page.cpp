/*
 * Converts between a root header's info words and a code page; without the signature in the first
 * two, the number is that of CP437.
 */
#include "book/book_code_page.h"

#include "book/vk_ex_header.h"

uint16_t storedCodePageNumber(const VKExHeader& root) {
  return holdsCodePageSignature(root.info1, root.info2) ? root.info3 : codec::cp437().number();
}

const codec::CodePage* storedCodePage(const VKExHeader& root) {
  return codec::findCodePage(storedCodePageNumber(root));
}

CodePageWords codePageWords(const codec::CodePage& page) {
  if (&page == &codec::cp437()) return {};
  return {kCodePageSignature1, kCodePageSignature2, page.number()};
}
