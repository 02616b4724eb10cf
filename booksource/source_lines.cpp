/*
 * Cuts a source into lines and sorts each by its opening characters. The reader finds the line
 * end, numbers the line, shortens it if it is too long, decodes it and hands it to the classifier.
 * That trims it, looks for a comment, resolves escapes and then tries heading, mark and setting in
 * turn before settling for plain text. Each of these tests changes the line only when it succeeds,
 * so a failed one leaves nothing behind for the next. The reader holds a view of the source and a
 * reference to the diagnostics, so both must outlive it.
 */
#include "booksource/source_lines.h"

#include <array>
#include <cctype>
#include <string>

#include "booksource/book_limits.h"

namespace booksource {
namespace {

// Entries must be in the form normalizedName gives, or no line could match them. "piece" is not
// listed because a name follows it; classifyPiece handles it.
constexpr std::array kSettingNames = {
    "instructions",   "example",   "width",          "marks title",       "area",
    "any characters", "kind",      "info",           "null title",        "exercise info",
    "code page",      "indent",    "min slot width", "max answer length", "wrap width",
    "grow mask",      "bookmarks", "reserved word",  "choice list",       "start capacity",
    "starts",         "answer",
};

bool isSettingName(const std::string& name) {
  for (const char* known : kSettingNames)
    if (name == known) return true;
  return false;
}

bool isNameChar(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
}

// The text after the first `length` characters of a mark, trimmed.
SourceText after(const SourceText& text, size_t length) { return trimmed(slice(text, length, text.size())); }

// How many bytes of `bytes` hold its first `characters` characters (UTF-8
// continuation bytes belong to the character before them).
size_t bytesOfCharacters(std::string_view bytes, size_t characters) {
  size_t seen = 0;
  for (size_t at = 0; at < bytes.size(); ++at) {
    // Only bytes that start a character are counted. With a one-byte, a two-byte and a one-byte
    // character, the starts are 0, 1 and 3, so asking for 2 characters gives 3 bytes.
    if ((static_cast<uint8_t>(bytes[at]) & 0xC0) == 0x80) continue;
    if (seen++ == characters) return at;
  }
  return bytes.size();
}

bool followedByBlankOrEnd(const SourceText& text, size_t at) { return at >= text.size() || isBlank(text[at]); }

bool classifyHeading(const SourceText& text, SourceLine& line) {
  size_t level = 0;
  while (level < text.size() && isSpecial(text[level], U'#')) ++level;
  // A '#' joined to a word, as in "#1", makes no heading.
  if (level == 0 || !followedByBlankOrEnd(text, level)) return false;
  line.type = LineType::heading;
  line.level = static_cast<int>(level);
  line.content = after(text, level);
  return true;
}

bool classifyMark(const SourceText& text, SourceLine& line) {
  // Reading text[0] needs a text that is not empty: classify returns early on an empty one, and
  // unescape puts out at least one character for any input that has some. Only the dash needs a
  // blank after it, so "-5" stays text while "=5" is a choice.
  if (isSpecial(text[0], U'-') && followedByBlankOrEnd(text, 1)) {
    line.type = LineType::question;
  } else if (isSpecial(text[0], U'=')) {
    line.type = LineType::correct;
  } else if (isSpecial(text[0], U'~')) {
    line.type = LineType::wrong;
  } else {
    return false;
  }
  line.content = after(text, 1);
  return true;
}

bool classifyPiece(const SourceText& head, SourceLine& line) {
  size_t at = 0;
  while (at < head.size() && isNameChar(head[at].ch) && !head[at].escaped) ++at;
  if (normalizedName(slice(head, 0, at)) != "piece") return false;
  size_t nameStart = at;
  while (nameStart < head.size() && isBlank(head[nameStart])) ++nameStart;
  // There must be a blank and then something after the keyword: "piece" alone and "piece-A" are
  // both turned down.
  if (nameStart == at || nameStart == head.size()) return false;
  size_t nameEnd = nameStart;
  while (nameEnd < head.size() && isNameChar(head[nameEnd].ch) && !head[nameEnd].escaped) ++nameEnd;
  // Only blanks may stand between the name and the colon, so "piece A B:" is not a piece.
  if (!trimmed(slice(head, nameEnd, head.size())).empty()) return false;
  line.type = LineType::piece;
  line.name = toUtf8(slice(head, nameStart, nameEnd));
  line.namePos = head[nameStart].pos;
  return true;
}

bool classifySetting(const SourceText& text, SourceLine& line) {
  size_t colon = findSpecial(text, U':');
  // A sentence with a colon stays text unless the words before its first unescaped colon are a
  // setting name or a piece.
  if (colon == std::string::npos) return false;
  SourceText head = slice(text, 0, colon);
  std::string name = normalizedName(head);
  if (isSettingName(name)) {
    line.type = LineType::setting;
    line.keyword = name;
  } else if (!classifyPiece(head, line)) {
    return false;
  }
  line.content = after(text, colon + 1);
  return true;
}

SourceLine classify(const SourceText& raw, Diagnostics& errors) {
  SourceLine line;
  SourceText text = trimmed(raw);
  if (text.empty()) return line;
  line.pos = text.front().pos;
  // Tested before escapes are resolved, so a malformed escape inside a comment reports nothing,
  // and a backslash before the slashes keeps the line from being a comment.
  if (text.size() >= 2 && text[0].ch == U'/' && text[1].ch == U'/') {
    line.type = LineType::comment;
    return line;
  }
  text = unescape(text, errors);
  if (classifyHeading(text, line) || classifyMark(text, line) || classifySetting(text, line)) return line;
  line.type = LineType::text;
  line.content = text;
  return line;
}

}  // namespace

std::string normalizedName(const SourceText& text) {
  std::string out;
  bool blank = false;
  for (const SourceChar& c : trimmed(text)) {
    if (isBlank(c)) {
      // A run of blanks is only remembered here and written as one blank when another character
      // follows.
      blank = true;
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    if (c.ch < 0x80) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c.ch)));
    } else {
      out += '?';  // no setting name has such a character
    }
  }
  return out;
}

SourceLineReader::SourceLineReader(std::string_view source, Diagnostics& errors) : source_(source), errors_(errors) {
  if (source_.substr(0, 3) == "\xEF\xBB\xBF") source_.remove_prefix(3);  // a byte order mark some editors write
}

// A line ends at a line feed, a carriage return and a line feed, or a
// carriage return alone (as old Macintosh editors save).
bool SourceLineReader::next(SourceLine& line) {
  if (start_ >= source_.size()) return false;
  size_t end = source_.find_first_of("\r\n", start_);
  if (end == std::string_view::npos) end = source_.size();
  std::string_view bytes = source_.substr(start_, end - start_);
  // After a last line without a line end this is one past the size, which the test at the top also
  // takes as the end.
  start_ = end + 1;
  // Without this step a carriage return and line feed pair would count as two line ends and shift
  // the later line numbers.
  if (end < source_.size() && source_[end] == '\r' && start_ < source_.size() && source_[start_] == '\n') ++start_;
  ++number_;
  const size_t within = bytesOfCharacters(bytes, kLongestText);
  if (within < bytes.size()) {
    addError(errors_, {number_, static_cast<int>(kLongestText) + 1},
             "this line is longer than any text a book holds (" + std::to_string(kLongestText) +
                 " characters): the rest of it is left out");
    bytes = bytes.substr(0, within);
  }
  line = classify(decodeLine(bytes, number_, errors_), errors_);
  return true;
}

}  // namespace booksource
