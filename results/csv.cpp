/*
 * Writes and parses CSV records, with a separate step that marks text a spreadsheet would take for
 * a formula. appendRecord quotes but does not guard, so a caller guards a cell first. Reader keeps
 * its position between calls to next and only views the text, which must therefore outlive it.
 */
#include "results/csv.h"

namespace csv {

namespace {

constexpr std::string_view formulaStarts = "=+-@\t\r";

}  // namespace

std::string guarded(std::string text) {
  // The empty check comes first, as front() needs a character. -5 becomes '-5.
  if (!text.empty() && formulaStarts.find(text.front()) != std::string_view::npos) text.insert(text.begin(), '\'');
  return text;
}

std::string unguarded(std::string text) {
  // The second character decides, so 'tis keeps its apostrophe.
  if (text.size() >= 2 && text[0] == '\'' && formulaStarts.find(text[1]) != std::string_view::npos) text.erase(0, 1);
  return text;
}

std::string field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

void appendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += field(fields[i]);
  }
  out += "\r\n";
}

Reader::Reader(std::string_view text) : text_(text) {
  // A byte order mark some editors put in front of UTF-8 text.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

bool Reader::next(std::vector<std::string>& fields) {
  fields.clear();
  damaged_ = false;
  if (at_ >= text_.size()) return false;
  // Taken before reading, as a quoted field can carry the record over several lines.
  recordLine_ = currentLine_;
  std::string current;
  bool quoted = false;
  while (at_ < text_.size()) {
    const char c = text_[at_++];
    if (quoted) {
      if (c == '"') {
        if (at_ < text_.size() && text_[at_] == '"') {
          current += '"';
          ++at_;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++currentLine_;
        current += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(current));
      current.clear();
    } else if (c == '\n' || c == '\r') {
      // CRLF counts as one line end; a lone CR ends a record too.
      if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
      ++currentLine_;
      fields.push_back(std::move(current));
      return true;
    } else {
      current += c;
    }
  }
  // Reached when the text stops without a line end; the fields read so far are still returned.
  damaged_ = quoted;
  fields.push_back(std::move(current));
  return true;
}

}  // namespace csv
