/*
 * Looks up code pages by number or name and turns characters into a page's bytes and back, using
 * constant tables. kPages and kPageNames run in parallel: one index serves both, so their order
 * must agree.
 */
#include "codec/code_page.h"

#include <algorithm>
#include <cctype>

#include "codec/code_page_tables.h"
#include "codec/plain_forms.h"
#include "codec/utf8.h"

namespace codec {
namespace {

// The page's place in kPages is its index here, so the reference must be to an element of that
// array, not to a CodePage built elsewhere.
const tables::PageName& nameOf(const CodePage& page) { return tables::kPageNames[&page - tables::kPages]; }

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char above 0x7F can have.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<uint16_t> numberIn(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  uint32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  // Five digits can pass 16 bits: 70000 is refused, not wrapped to 4464.
  if (n > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(n);
}

}  // namespace

uint16_t CodePage::number() const { return nameOf(*this).number; }

std::string_view CodePage::name() const { return nameOf(*this).name; }

std::string_view CodePage::languages() const { return nameOf(*this).languages; }

std::optional<uint8_t> CodePage::fromUnicode(char32_t scalar) const {
  if (scalar >= 0x20 && scalar < 0x7F) return static_cast<uint8_t>(scalar);
  if (scalar > 0xFFFF) return std::nullopt;
  const uint16_t* end = t_.scalars + t_.scalarCount;
  // A binary search, so scalars must be in ascending order; bytes holds the answer at the same
  // index.
  const uint16_t* it = std::lower_bound(t_.scalars, end, static_cast<uint16_t>(scalar));
  if (it == end || *it != scalar) return std::nullopt;
  return t_.bytes[it - t_.scalars];
}

std::optional<uint8_t> CodePage::exactByteOf(char32_t scalar) const {
  std::optional<uint8_t> byte = fromUnicode(scalar);
  // The ohm sign U+2126 finds the byte of Ω, but that byte shows U+03A9, so the answer is none.
  if (byte && toUnicode(*byte) != scalar) return std::nullopt;
  return byte;
}

std::optional<uint8_t> CodePage::nearestByteOf(char32_t scalar) const {
  if (std::optional<uint8_t> byte = fromUnicode(scalar)) return byte;
  if (const char32_t base = baseLetterOf(scalar); base != scalar)
    if (std::optional<uint8_t> byte = fromUnicode(base)) return byte;
  const std::string_view plain = plainFormOf(scalar);
  // Taken as a byte without a lookup, which relies on the plain form being ASCII, the same in
  // every page.
  if (plain.size() == 1) return static_cast<uint8_t>(plain[0]);
  return std::nullopt;
}

std::string CodePage::toUtf8(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) appendUtf8(out, toUnicode(static_cast<uint8_t>(b)));
  return out;
}

std::span<const CodePage> codePages() { return {tables::kPages, tables::kPageCount}; }

// Relies on page 437 standing first in the table.
const CodePage& cp437() { return tables::kPages[0]; }

const CodePage* findCodePage(uint16_t number) {
  for (std::size_t i = 0; i < tables::kPageCount; ++i)
    if (tables::kPageNames[i].number == number) return &tables::kPages[i];
  return nullptr;
}

const CodePage* findCodePage(std::string_view name) {
  // A number that fits 16 bits is settled here, even when no page has it; other text goes on to
  // the names.
  if (std::optional<uint16_t> number = numberIn(name)) return findCodePage(*number);
  for (std::size_t i = 0; i < tables::kPageCount; ++i) {
    const tables::PageName& n = tables::kPageNames[i];
    // Without the test of otherName[0], an empty name would match the first page that has no other
    // name.
    if (sameName(name, n.name) || sameName(name, n.iconvName) || (n.otherName[0] && sameName(name, n.otherName)))
      return &tables::kPages[i];
  }
  return nullptr;
}

}  // namespace codec
