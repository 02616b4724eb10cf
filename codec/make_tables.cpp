// Makes the codec's tables when the program is built: what each byte of
// each code page is (from glibc's iconv, the system's own conversion
// tables) and which bytes are letters, the small letter and the capital of
// each, and which are accented letters (from Debian's utf8proc). Writes one
// C++ source of constant data, so the programs link neither library and pay
// nothing for a page at start-up.
//
//   orvado-make-codec-tables OUTPUT.cpp
#include <iconv.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct PageSpec {
  uint16_t number;
  const char* name;
  const char* iconvName;
  const char* otherName;
  const char* languages;
};

// In the order the book tool tries them: 437 first, as books have always
// been; then the pages of the largest groups of languages, each before the
// pages that hold more of other scripts (1252 before 1251, so that an
// English text with a euro sign or curly quotes stays West European); then
// pages only a few languages need (Romanian's comma-below letters,
// Maltese, Esperanto, Welsh); the rest are reached by name.
constexpr PageSpec kSpecs[] = {
    {437, "437", "CP437", "IBM437", "English, German, French and Spanish in small letters"},
    {850, "850", "CP850", "IBM850", "West European"},
    {852, "852", "CP852", "IBM852", "Central European"},
    {866, "866", "CP866", "IBM866", "Russian, Belarusian"},
    {1252, "1252", "CP1252", "windows-1252", "West European, with curly quotes and the euro sign"},
    {1251, "1251", "CP1251", "windows-1251", "Cyrillic: Russian, Ukrainian, Bulgarian, Serbian"},
    {737, "737", "CP737", "IBM737", "Greek"},
    {857, "857", "IBM857", "CP857", "Turkish"},
    {1250, "1250", "CP1250", "windows-1250", "Central European, with curly quotes"},
    {775, "775", "CP775", "IBM775", "Baltic"},
    {28606, "ISO-8859-16", "ISO-8859-16", "", "South-East European: Romanian"},
    {1253, "1253", "CP1253", "windows-1253", "Greek, with curly quotes"},
    {1254, "1254", "CP1254", "windows-1254", "Turkish, with curly quotes"},
    {1257, "1257", "CP1257", "windows-1257", "Baltic, with curly quotes"},
    {28593, "ISO-8859-3", "ISO-8859-3", "", "South European: Maltese, Esperanto"},
    {28604, "ISO-8859-14", "ISO-8859-14", "", "Celtic: Welsh, Irish"},
    {855, "855", "CP855", "IBM855", "Cyrillic: Serbian, Macedonian"},
    {860, "860", "CP860", "IBM860", "Portuguese"},
    {861, "861", "CP861", "IBM861", "Icelandic"},
    {863, "863", "CP863", "IBM863", "Canadian French"},
    {865, "865", "CP865", "IBM865", "Nordic"},
    {869, "869", "CP869", "IBM869", "Greek"},
    {28591, "ISO-8859-1", "ISO-8859-1", "", "West European"},
    {28592, "ISO-8859-2", "ISO-8859-2", "", "Central European"},
    {28594, "ISO-8859-4", "ISO-8859-4", "", "North European"},
    {28595, "ISO-8859-5", "ISO-8859-5", "", "Cyrillic"},
    {28597, "ISO-8859-7", "ISO-8859-7", "", "Greek"},
    {28599, "ISO-8859-9", "ISO-8859-9", "", "Turkish"},
    {28600, "ISO-8859-10", "ISO-8859-10", "", "Nordic"},
    {28603, "ISO-8859-13", "ISO-8859-13", "", "Baltic"},
    {28605, "ISO-8859-15", "ISO-8859-15", "", "West European, with the euro sign"},
    {20866, "KOI8-R", "KOI8-R", "", "Russian"},
    {21866, "KOI8-U", "KOI8-U", "", "Ukrainian"},
};

// The glyphs the control bytes have always shown on a PC screen; 0x00 is a
// blank. The same in every page: the models draw 0x10 (►) beside book text.
constexpr char32_t kControlGlyphs[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                         0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                         0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                         0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kDeleteGlyph = 0x2302;  // ⌂, byte 0x7F
constexpr char32_t kUndefined = 0xFFFD;

// Letters with a stroke, which Unicode does not decompose but a learner
// reads as the letter with a mark on it.
constexpr char32_t kStrokeLetters[][2] = {
    {U'Ł', U'L'}, {U'ł', U'l'}, {U'Đ', U'D'}, {U'đ', U'd'}, {U'Ø', U'O'},
    {U'ø', U'o'}, {U'Ħ', U'H'}, {U'ħ', U'h'}, {U'Ŧ', U'T'}, {U'ŧ', U't'},
};

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "orvado-make-codec-tables: " << why << "\n";
  std::exit(1);
}

bool isLetter(char32_t c) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

// The canonical decomposition of one character (itself when it has none).
std::vector<char32_t> decomposition(char32_t c) {
  utf8proc_int32_t out[32];
  const utf8proc_ssize_t n =
      utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), out, 32, UTF8PROC_DECOMPOSE, nullptr);
  if (n <= 0 || n > 32) return {c};
  return std::vector<char32_t>(out, out + n);
}

// The letter under an accent or a stroke; none for a letter without one.
std::optional<char32_t> baseLetter(char32_t c) {
  for (const auto& s : kStrokeLetters)
    if (s[0] == c) return s[1];
  if (!isLetter(c) || (c >= 0xAC00 && c <= 0xD7A3)) return std::nullopt;  // Hangul syllables are no accents
  const std::vector<char32_t> parts = decomposition(c);
  if (parts.size() < 2 || !isLetter(parts[0])) return std::nullopt;
  return parts[0];
}

// The character a byte of the page is, from iconv; none when the page
// leaves the byte undefined.
std::optional<char32_t> convert(iconv_t cd, uint8_t byte) {
  char in[1] = {static_cast<char>(byte)};
  char32_t out[4];
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  if (sizeof out - outLeft != sizeof(char32_t)) return std::nullopt;
  const char32_t c = out[0];
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return std::nullopt;  // a control character shows nothing
  return c;
}

struct Page {
  char32_t unicode[256];
  uint8_t small[256];
  uint8_t capital[256];
  uint8_t plain[256];
  uint8_t letters[32] = {};
  std::map<char32_t, uint8_t> scalars;
};

Page makePage(const PageSpec& spec, const std::map<char32_t, char32_t>& singletons) {
  iconv_t cd = iconv_open("UTF-32LE", spec.iconvName);
  if (cd == reinterpret_cast<iconv_t>(-1)) fail(std::string("iconv does not know ") + spec.iconvName);
  Page page;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    if (b < 0x20) page.unicode[b] = kControlGlyphs[b];
    else if (b == 0x7F) page.unicode[b] = kDeleteGlyph;
    else page.unicode[b] = convert(cd, byte).value_or(kUndefined);
    if (b >= 0x20 && b < 0x7F && page.unicode[b] != static_cast<char32_t>(b))
      fail(std::string(spec.name) + " does not keep ASCII as it is");
  }
  iconv_close(cd);
  // A page's own character wins over a control glyph that looks the same
  // (• is 0x95 in 1252, not 0x07); the blank is 0x20, not 0x00.
  for (int b = 0x20; b < 256; ++b)
    if (page.unicode[b] != kUndefined && b != 0x7F) page.scalars.emplace(page.unicode[b], static_cast<uint8_t>(b));
  for (int b = 1; b < 0x20; ++b) page.scalars.emplace(page.unicode[b], static_cast<uint8_t>(b));
  page.scalars.emplace(kDeleteGlyph, 0x7F);
  for (const auto& [other, same] : singletons) {
    if (other > 0xFFFF) continue;  // the tables hold the Basic Multilingual Plane
    if (auto it = page.scalars.find(same); it != page.scalars.end() && !page.scalars.count(other))
      page.scalars.emplace(other, it->second);
  }
  auto byteOf = [&](char32_t c) -> std::optional<uint8_t> {
    auto it = page.scalars.find(c);
    if (it == page.scalars.end() || page.unicode[it->second] != c) return std::nullopt;
    return it->second;
  };
  for (int b = 0; b < 256; ++b) {
    const char32_t c = page.unicode[b];
    page.small[b] = page.capital[b] = page.plain[b] = static_cast<uint8_t>(b);
    if (c == kUndefined || b < 0x20 || b == 0x7F) continue;
    if (isLetter(c)) page.letters[b >> 3] |= static_cast<uint8_t>(1 << (b & 7));
    const auto lower = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
    if (auto s = byteOf(lower)) page.small[b] = *s;
    // Not simply the other way round: final ς and Turkish ı have Σ and I
    // as capitals, while Σ and I have σ and i as small letters.
    const auto upper = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
    if (auto u = byteOf(upper)) page.capital[b] = *u;
    if (auto base = baseLetter(c))
      if (auto p = byteOf(*base)) page.plain[b] = *p;
  }
  if (page.scalars.size() > 320) fail(std::string(spec.name) + " answers for too many characters");
  for (const auto& [c, b] : page.scalars)
    if (c > 0xFFFF) fail(std::string(spec.name) + " holds a character beyond the Basic Multilingual Plane");
  return page;
}

// The composed form (NFC) of one character, when that is one other
// character: the ohm sign is Ω, the angstrom sign Å.
std::optional<char32_t> composedForm(char32_t c) {
  utf8proc_int32_t in[1] = {static_cast<utf8proc_int32_t>(c)};
  utf8proc_int32_t out[32];
  utf8proc_ssize_t n = utf8proc_decompose_char(in[0], out, 32, UTF8PROC_DECOMPOSE, nullptr);
  if (n <= 0 || n > 32) return std::nullopt;
  n = utf8proc_normalize_utf32(out, n, static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
  if (n != 1 || static_cast<char32_t>(out[0]) == c) return std::nullopt;
  return static_cast<char32_t>(out[0]);
}

// Characters Unicode counts as one other character.
std::map<char32_t, char32_t> canonicalSingletons() {
  std::map<char32_t, char32_t> same;
  for (char32_t c = 0x80; c < 0x110000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (std::optional<char32_t> other = composedForm(c)) same.emplace(c, *other);
  }
  return same;
}

template <class T>
void writeList(std::ostream& out, const T* values, size_t n, bool hex) {
  out << "{";
  for (size_t i = 0; i < n; ++i) {
    if (i % 12 == 0) out << "\n      ";
    if (hex) out << "0x" << std::hex << static_cast<uint32_t>(values[i]) << std::dec << ",";
    else out << static_cast<uint32_t>(values[i]) << ",";
  }
  out << "}";
}

void writeTables(std::ostream& out) {
  const std::map<char32_t, char32_t> singletons = canonicalSingletons();
  constexpr size_t count = sizeof kSpecs / sizeof kSpecs[0];
  out << "// Made by orvado-make-codec-tables from glibc's iconv and utf8proc " << utf8proc_version() << " (Unicode "
      << utf8proc_unicode_version() << "). Do not edit.\n"
      << "#include \"codec/code_page_tables.h\"\n\nnamespace codec::tables {\n\n"
      << "const std::size_t kPageCount = " << count << ";\n\n"
      << "constinit const PageName kPageNames[] = {\n";
  for (const PageSpec& s : kSpecs) {
    if (std::strlen(s.name) > 15 || std::strlen(s.iconvName) > 15 || std::strlen(s.otherName) > 15 ||
        std::strlen(s.languages) > 63)
      fail(std::string(s.name) + ": a name is longer than the tables hold");
    out << "    {" << s.number << ", \"" << s.name << "\", \"" << s.iconvName << "\", \"" << s.otherName << "\", \""
        << s.languages << "\"},\n";
  }
  out << "};\n\nconstinit const CodePage kPages[] = {\n";
  for (size_t i = 0; i < count; ++i) {
    const Page page = makePage(kSpecs[i], singletons);
    std::vector<uint16_t> scalars;
    std::vector<uint8_t> bytes;
    for (const auto& [c, b] : page.scalars) {
      scalars.push_back(static_cast<uint16_t>(c));
      bytes.push_back(b);
    }
    out << "    // " << kSpecs[i].name << "\n    CodePage(CodePage::Tables{" << i << ",\n      ";
    writeList(out, page.unicode, 256, true);
    out << ",\n      ";
    writeList(out, page.small, 256, true);
    out << ",\n      ";
    writeList(out, page.capital, 256, true);
    out << ",\n      ";
    writeList(out, page.plain, 256, true);
    out << ",\n      ";
    writeList(out, page.letters, 32, true);
    out << ",\n      " << scalars.size() << ",\n      ";
    writeList(out, scalars.data(), scalars.size(), true);
    out << ",\n      ";
    writeList(out, bytes.data(), bytes.size(), true);
    out << "}),\n";
  }
  out << "};\n\n";
  std::vector<uint32_t> bases;
  for (char32_t c = 0x80; c < 0x10000; ++c)
    if (auto base = baseLetter(c); base && *base < 0x10000) bases.push_back(static_cast<uint32_t>(c) << 16 | *base);
  out << "const std::size_t kBaseLetterCount = " << bases.size() << ";\n"
      << "constinit const uint32_t kBaseLetters[] = ";
  writeList(out, bases.data(), bases.size(), true);
  out << ";\n\n}  // namespace codec::tables\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) fail("usage: orvado-make-codec-tables OUTPUT.cpp");
  std::ostringstream text;
  writeTables(text);
  std::ofstream out(argv[1], std::ios::binary);
  out << text.str();
  out.close();
  if (!out) fail(std::string("cannot write ") + argv[1]);
  return 0;
}
