/*
 * Compiles hint source text into a collection of hints, and prints a collection back in the same
 * form. Each line is trimmed, split at its first blank into a context and a text, and checked
 * before it is inserted; blank lines and comments matter only for the line count. The first fault
 * throws HintSourceError with its line, so a collection is returned whole or not at all.
 */
#include "tools/orvado-hints/hint_source.h"

#include <charconv>
#include <map>
#include <optional>

#include "core/help_contexts.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A token as a message shows it: at most 40 characters, control
// characters as '?', so that a line of garbage cannot flood the terminal.
std::string quoted(std::string_view s) {
  std::string shown;
  for (char c : s.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return "\"" + shown + (s.size() > 40 ? "...\"" : "\"");
}

// The token must not be empty, which compileHintSource ensures by skipping empty lines. A leading
// digit makes it a number, and the number has to use up the whole token: 65535 passes, while 65536
// and "12x" fail.
uint16_t parseContext(std::string_view token, int line) {
  if (token.front() >= '0' && token.front() <= '9') {
    unsigned value = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || value > 0xFFFF)
      throw HintSourceError(line, "bad help context number " + quoted(token));
    return static_cast<uint16_t>(value);
  }
  std::optional<uint16_t> value = helpContextByName(token);
  if (!value) throw HintSourceError(line, "unknown help context name " + quoted(token));
  return *value;
}

// A tab inside the text is refused too, being below 0x20. The length is counted in bytes.
void checkText(std::string_view text, int line) {
  if (text.empty()) throw HintSourceError(line, "missing hint text");
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) throw HintSourceError(line, "control character in hint text");
  }
  if (text.size() > maxHintLength)
    throw HintSourceError(line, "hint text longer than " + std::to_string(maxHintLength) + " characters (" +
                                    std::to_string(text.size()) + ")");
}

}  // namespace

std::unique_ptr<THintCollection> compileHintSource(std::string_view source) {
  auto hints = std::make_unique<THintCollection>();
  // Keyed by number, so a context given once by name and once by number is caught as a duplicate.
  std::map<uint16_t, int> firstLine;
  int line = 0;
  while (!source.empty() || line == 0) {
    ++line;
    std::size_t end = source.find('\n');
    std::string_view text = trimmed(source.substr(0, end));
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    if (text.empty() || text.front() == ';' || text.front() == '#') continue;

    std::size_t split = 0;
    while (split < text.size() && !isBlank(text[split])) ++split;
    uint16_t context = parseContext(text.substr(0, split), line);
    std::string_view hint = trimmed(text.substr(split));
    checkText(hint, line);
    auto [previous, isNew] = firstLine.emplace(context, line);
    if (!isNew)
      throw HintSourceError(line, "duplicate help context " + std::to_string(context) + " (first on line " +
                                      std::to_string(previous->second) + ")");
    hints->insert(new THint(context, hint));
  }
  return hints;
}

std::string listHints(const THintCollection& hints) {
  std::string out;
  for (ccIndex i = 0; i < hints.getCount(); ++i) {
    const THint* hint = hints.hintAt(i);
    std::string context(helpContextName(hint->helpCtx));
    if (context.empty()) context = std::to_string(hint->helpCtx);
    // Lines the texts up at column 19: "5" is padded with 18 spaces. A name of 19 characters or
    // more still gets one space, without which compileHintSource could not split it from the text.
    if (context.size() < 19) context.resize(19, ' ');
    else context += ' ';
    out += context + hint->text + "\n";
  }
  return out;
}
