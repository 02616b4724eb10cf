#include "booksource/source_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "codec/cp437.h"
#include "codec/plain_forms.h"
#include "codec/utf8.h"

namespace booksource {
namespace {

constexpr std::u32string_view kEscapable = U"\\*/#=~[]|-:>";

std::string describeCodePoint(char32_t cp) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(cp));
  std::string shown;
  if (cp >= 0x20 && cp != 0x7F) codec::appendUtf8(shown, cp);
  return shown.empty() ? number : "\"" + shown + "\" (" + number + ")";
}

// A typographic mark as it is written, or its number when it is invisible.
std::string describeMark(char32_t cp) {
  if (cp == 0xA0 || cp == 0x202F) return "the non-breaking space";
  std::string shown;
  codec::appendUtf8(shown, cp);
  return shown;
}

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// cannot start one.
int sequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::optional<char32_t> decodeSequence(std::string_view bytes, size_t at, int length) {
  if (at + length > bytes.size()) return std::nullopt;
  auto lead = static_cast<uint8_t>(bytes[at]);
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    auto b = static_cast<uint8_t>(bytes[at + i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return cp;
}

std::optional<char32_t> parseHex(const SourceText& raw, size_t from, size_t to) {
  if (to - from > 6) return std::nullopt;
  char32_t value = 0;
  for (size_t i = from; i < to; ++i) {
    char32_t c = raw[i].ch;
    int digit = c >= U'0' && c <= U'9'   ? int(c - U'0')
                : c >= U'a' && c <= U'f' ? int(c - U'a' + 10)
                : c >= U'A' && c <= U'F' ? int(c - U'A' + 10)
                                         : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  if (value > 0x10FFFF) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint8_t> exactCp437(char32_t cp) {
  if (cp == 0) return std::nullopt;
  std::optional<uint8_t> byte = codec::unicodeToCp437(cp);
  if (byte && *byte != 0x20 && codec::cp437ToUnicode(*byte) != cp) return std::nullopt;
  return byte;
}

SourceText decodeLine(std::string_view bytes, int lineNumber, Diagnostics& errors) {
  SourceText out;
  int column = 1;
  for (size_t at = 0; at < bytes.size();) {
    SourcePos pos{lineNumber, column++};
    int length = sequenceLength(static_cast<uint8_t>(bytes[at]));
    std::optional<char32_t> cp = length ? decodeSequence(bytes, at, length) : std::nullopt;
    if (!cp) {
      addError(errors, pos, "this is not UTF-8 text; save the book as UTF-8");
      ++at;
      continue;
    }
    out.push_back({*cp == U'\t' ? U' ' : *cp, pos, false});
    at += length;
  }
  return out;
}

SourceText unescape(const SourceText& raw, Diagnostics& errors) {
  SourceText out;
  for (size_t i = 0; i < raw.size(); ++i) {
    const SourceChar& c = raw[i];
    bool backslash = c.ch == U'\\' && !c.escaped;
    if (!backslash || i + 1 == raw.size()) {
      out.push_back(c);
      continue;
    }
    char32_t next = raw[i + 1].ch;
    if (next == U'{') {
      size_t close = i + 2;
      while (close < raw.size() && raw[close].ch != U'}') ++close;
      std::optional<char32_t> cp;
      if (close < raw.size()) cp = close == i + 2 ? kNothing : parseHex(raw, i + 2, close);
      if (!cp) {
        addError(errors, c.pos, "\\{ must be followed by a hexadecimal character number and }");
        out.push_back(c);
        continue;
      }
      out.push_back({*cp, c.pos, true});
      i = close;
    } else if (kEscapable.find(next) != std::u32string_view::npos) {
      out.push_back({next, c.pos, true});
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool isSpecial(const SourceChar& c, char32_t ch) { return !c.escaped && c.ch == ch; }

bool isBlank(const SourceChar& c) { return isSpecial(c, U' '); }

SourceText slice(const SourceText& text, size_t from, size_t to) {
  if (to > text.size()) to = text.size();
  if (from >= to) return {};
  return SourceText(text.begin() + from, text.begin() + to);
}

SourceText trimmed(const SourceText& text) {
  size_t from = 0, to = text.size();
  while (from < to && isBlank(text[from])) ++from;
  while (to > from && isBlank(text[to - 1])) --to;
  return slice(text, from, to);
}

size_t findSpecial(const SourceText& text, char32_t ch, size_t from) {
  for (size_t i = from; i < text.size(); ++i)
    if (isSpecial(text[i], ch)) return i;
  return std::string::npos;
}

std::vector<SourceText> splitOn(const SourceText& text, char32_t separator) {
  std::vector<SourceText> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || isSpecial(text[i], separator)) {
      parts.push_back(slice(text, start, i));
      start = i + 1;
    }
  }
  return parts;
}

std::string toUtf8(const SourceText& text) {
  std::string out;
  for (const SourceChar& c : text)
    if (c.ch != kNothing) codec::appendUtf8(out, c.ch);
  return out;
}

std::string toCp437(const SourceText& text, Diagnostics& errors) {
  std::string out;
  for (const SourceChar& c : text) {
    if (c.ch == kNothing) continue;
    std::optional<uint8_t> byte = exactCp437(c.ch);
    if (!byte) {
      std::string_view plain = codec::plainFormOf(c.ch);
      addError(errors, c.pos,
               "the character " + describeCodePoint(c.ch) + " is not in the book's character set (code page 437)" +
                   (plain.empty() || plain == " " ? "" : ": write " + std::string(plain) + " instead"));
      continue;
    }
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string toAnswerCp437(const SourceText& text, Diagnostics& errors) {
  SourceText plain;
  std::u32string marks;
  std::string told;
  SourcePos first;
  for (const SourceChar& c : text) {
    // A mark written by its number (\{2019}) is meant as it is.
    std::string_view form = c.escaped ? std::string_view() : codec::plainFormOf(c.ch);
    if (form.empty()) {
      plain.push_back(c);
      continue;
    }
    if (marks.empty()) first = c.pos;
    if (marks.find(c.ch) == std::u32string::npos && marks.size() < 3) {
      told += std::string(marks.empty() ? "" : ", ") + describeMark(c.ch) + " as " +
              (form == " " ? std::string("a blank") : std::string(form));
      marks.push_back(c.ch);
    }
    for (char b : form) plain.push_back({static_cast<char32_t>(b), c.pos, c.escaped});
  }
  std::string out = toCp437(plain, errors);
  if (!marks.empty())
    addWarning(errors, first,
               "learners type " + told + ", so the answer \"" + toUtf8(text) + "\" is stored as \"" +
                   codec::cp437ToUtf8(out) + "\"");
  return out;
}

SourcePos startOf(const SourceText& text, SourcePos fallback) { return text.empty() ? fallback : text.front().pos; }

}  // namespace booksource
