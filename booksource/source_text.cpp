/*
 * Turns the bytes of a line into characters with positions, and cuts, searches and converts them.
 * A line is decoded first and unescaped later; from then on the escaped flag tells an ordinary
 * character from a special one, so trimming, searching and splitting pass over escaped ones. Cut
 * parts are copies whose characters keep their positions, so an error in a small part still points
 * to its place in the source.
 */
#include "booksource/source_text.h"

#include <cstdint>
#include <optional>

#include "codec/utf8.h"

namespace booksource {
namespace {

constexpr std::u32string_view kEscapable = U"\\*/#=~[]|-:>";

std::optional<char32_t> parseHex(const SourceText& raw, size_t from, size_t to) {
  // Six digits give at most FFFFFF, so the sum below cannot overflow.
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
  // This bound also keeps a numbered escape from producing kNothing, which is 110000.
  if (value > 0x10FFFF) return std::nullopt;
  return value;
}

}  // namespace

SourceText decodeLine(std::string_view bytes, int lineNumber, Diagnostics& errors) {
  SourceText out;
  int column = 1;
  for (size_t at = 0; at < bytes.size();) {
    SourcePos pos{lineNumber, column++};
    const codec::Utf8Char c = codec::decodeUtf8(bytes, at);
    at += c.length;
    if (c.scalar == codec::kNotUtf8) {
      addError(errors, pos, "this is not UTF-8 text; save the book as UTF-8");
      // The skipped bytes have already taken a column, so later characters on the line are
      // numbered after them.
      continue;
    }
    out.push_back({c.scalar == U'\t' ? U' ' : c.scalar, pos, false});
  }
  return out;
}

SourceText unescape(const SourceText& raw, Diagnostics& errors) {
  SourceText out;
  for (size_t i = 0; i < raw.size(); ++i) {
    const SourceChar& c = raw[i];
    bool backslash = c.ch == U'\\' && !c.escaped;
    // A backslash at the very end has nothing to act on and stays as it is.
    if (!backslash || i + 1 == raw.size()) {
      out.push_back(c);
      continue;
    }
    char32_t next = raw[i + 1].ch;
    if (next == U'{') {
      size_t close = i + 2;
      while (close < raw.size() && raw[close].ch != U'}') ++close;
      std::optional<char32_t> cp;
      // A missing brace or a bad number leaves cp unset; then the backslash is kept and the brace
      // and what follows are read as ordinary input.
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
      // Steps over the character just used, so that an escaped backslash does not start another
      // escape: four backslashes give two.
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
  // Callers may pass an end beyond the text; crossed bounds give an empty text.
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
  // Running to size() inclusive adds the last part: "a|b|" split at '|' gives "a", "b" and an
  // empty part, and an empty text gives one empty part.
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

SourcePos startOf(const SourceText& text, SourcePos fallback) { return text.empty() ? fallback : text.front().pos; }

}  // namespace booksource
