/*
 * Turns help source text into topics held in memory, and those into the bytes of a help file or a
 * C++ header of constants. Compiler reads the source in one pass: a topic line closes the topic
 * before it and opens the next, while other lines gather in one pending paragraph that is flushed
 * when its kind changes. References are kept by target name during the pass and resolved after the
 * last line, so that a topic may refer to one further down. A fault in the source throws
 * HelpSourceError and ends the compilation.
 */
#include "tools/orvado-helpc/help_compiler.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace helpc {

HelpSourceError::HelpSourceError(const std::string& sourceName, int aLine, const std::string& aMessage)
    : std::runtime_error(sourceName + ":" + std::to_string(aLine) + ": " + aMessage), line(aLine), message(aMessage) {}

namespace {

constexpr int maxContext = 0xFFFE;  // the index count is a word
constexpr std::size_t maxTopicSize = 0xFFFF;
constexpr std::size_t maxRefLength = 255;
constexpr int tabWidth = 8;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A name that passes can stand in a C++ identifier, which writeContextHeader needs when it puts it
// after "hc". "File_2" passes; "2nd", "a-b" and an empty name do not.
bool validName(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string expandTabs(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') out.append(tabWidth - out.size() % tabWidth, ' ');
    else out.push_back(c);
  }
  return out;
}

// Matches the keyword in any letter case, at the very start of the line. A blank or the end of the
// line must follow, so ".TOPIC A" is a topic line and ".topics" is ordinary text.
bool isTopicLine(std::string_view line) {
  constexpr std::string_view keyword = ".topic";
  if (line.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != keyword[i]) return false;
  return line.size() == keyword.size() || isBlank(line[keyword.size()]);
}

// A reference as written, before its target name is resolved.
struct PendingRef {
  std::size_t offset;  // 0-based into the topic text
  std::size_t length;
  std::string target;
  int line;
};

// A line with its references taken out.
struct ScannedLine {
  std::string text;
  std::vector<PendingRef> refs;  // offsets into `text`
};

class Compiler {
 public:
  explicit Compiler(const std::string& sourceName) : sourceName_(sourceName) {}

  CompiledHelp run(std::string_view source) {
    int lineNo = 0;
    std::size_t pos = 0;
    // The "<=" gives even an empty source one line. A source that ends in a newline yields a last
    // empty line too, which finishTopic trims off again.
    while (pos <= source.size()) {
      std::size_t end = source.find('\n', pos);
      if (end == std::string_view::npos) end = source.size();
      std::string_view line = source.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNo;
      handleLine(line, lineNo);
      if (end == source.size()) break;
      pos = end + 1;
    }
    finishTopic(lineNo);
    resolveRefs();
    return std::move(help_);
  }

 private:
  [[noreturn]] void fail(int line, const std::string& message) const {
    throw HelpSourceError(sourceName_, line, message);
  }

  // A comment line, with ';' in its first column, returns before any state changes, so it does not
  // split the paragraph around it. An unindented line joins the running wrapped text, while an
  // indented one keeps its spacing and its line break.
  void handleLine(std::string_view line, int lineNo) {
    if (!line.empty() && line[0] == ';') return;
    if (isTopicLine(line)) {
      finishTopic(lineNo);
      startTopic(line.substr(6), lineNo);
      return;
    }
    bool blankLine = trim(line).empty();
    if (!inTopic_) {
      if (!blankLine) fail(lineNo, "text before the first .topic");
      return;
    }
    if (blankLine) addBlankLine(lineNo);
    else if (isBlank(line[0])) addKeptLine(scan(expandTabs(line), lineNo), lineNo);
    else addWrappedLine(scan(std::string(trim(line)), lineNo), lineNo);
  }

  // ---- topic lines ----

  void startTopic(std::string_view names, int lineNo) {
    CompiledTopic topic;
    topic.topic = std::make_unique<THelpTopic>();
    std::size_t pos = 0;
    while (true) {
      std::size_t comma = names.find(',', pos);
      std::string_view item = trim(names.substr(pos, comma == std::string_view::npos ? comma : comma - pos));
      topic.names.push_back(contextName(item, lineNo));
      if (comma == std::string_view::npos) break;
      pos = comma + 1;
    }
    help_.topics.push_back(std::move(topic));
    inTopic_ = true;
    topicText_ = 0;
  }

  // A name without "=" takes the number after the last one assigned, across topics as well. At the
  // start of a source, "A, B=5, C" gives 1, 5 and 6, and the next unnumbered name gets 7. Names
  // and numbers must both be unique in the whole source.
  ContextName contextName(std::string_view item, int lineNo) {
    std::string_view name = item;
    int number = lastNumber_ + 1;
    std::size_t eq = item.find('=');
    if (eq != std::string_view::npos) {
      name = trim(item.substr(0, eq));
      number = parseNumber(trim(item.substr(eq + 1)), lineNo);
    }
    if (name.empty()) fail(lineNo, "missing topic name");
    if (!validName(name)) fail(lineNo, "bad topic name \"" + std::string(name) + "\"");
    // Needed although parseNumber checks the range: counting on from 65534 gives a number that was
    // never parsed.
    if (number > maxContext) fail(lineNo, "bad topic number \"" + std::to_string(number) + "\"");
    if (!numbersByName_.emplace(std::string(name), number).second)
      fail(lineNo, "duplicate topic name \"" + std::string(name) + "\"");
    if (!usedNumbers_.insert(number).second) fail(lineNo, "duplicate topic number " + std::to_string(number));
    lastNumber_ = number;
    return {std::string(name), number};
  }

  int parseNumber(std::string_view digits, int lineNo) {
    // Five digits at most, so that reading them cannot overflow.
    bool ok = !digits.empty() && digits.size() <= 5 && std::all_of(digits.begin(), digits.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c));
    });
    int value = 0;
    for (char c : ok ? digits : std::string_view()) value = value * 10 + (c - '0');
    if (!ok || value > maxContext) fail(lineNo, "bad topic number \"" + std::string(digits) + "\"");
    return value;
  }

  // ---- references ----

  ScannedLine scan(const std::string& line, int lineNo) {
    // "see {the menu:Menus} now" becomes the text "see the menu now" with a reference at offset 4,
    // length 8, target "Menus". "{{" stands for one brace, and a reference must close on the line
    // it opens.
    ScannedLine out;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '{') {
        out.text.push_back(line[i]);
        continue;
      }
      if (i + 1 < line.size() && line[i + 1] == '{') {
        out.text.push_back('{');
        ++i;
        continue;
      }
      std::size_t close = line.find('}', i + 1);
      if (close == std::string::npos) fail(lineNo, "unterminated cross reference");
      std::string_view inner = std::string_view(line).substr(i + 1, close - i - 1);
      // The last colon divides, so the shown text may hold colons itself: "{a:b:C}" shows "a:b"
      // and leads to C. Without a colon the text is also the target name.
      std::size_t colon = inner.rfind(':');
      std::string_view shown = colon == std::string_view::npos ? inner : inner.substr(0, colon);
      std::string_view target = colon == std::string_view::npos ? inner : trim(inner.substr(colon + 1));
      if (shown.empty() || target.empty()) fail(lineNo, "empty cross reference");
      if (shown.size() > maxRefLength) fail(lineNo, "cross reference too long");
      out.refs.push_back({out.text.size(), shown.size(), std::string(target), lineNo});
      out.text.append(shown);
      i = close;
    }
    return out;
  }

  // ---- paragraphs ----

  enum class Kind { none, wrapped, kept };

  void addWrappedLine(ScannedLine line, int lineNo) {
    if (kind_ == Kind::kept) flushParagraph(lineNo);
    // The joining space must go in before append, which places references by the current size of
    // the paragraph.
    if (kind_ == Kind::wrapped) paragraph_.push_back(' ');
    kind_ = Kind::wrapped;
    append(line);
  }

  void addKeptLine(ScannedLine line, int lineNo) {
    if (kind_ == Kind::wrapped) flushParagraph(lineNo);
    kind_ = Kind::kept;
    append(line);
    paragraph_.push_back('\n');
  }

  void addBlankLine(int lineNo) { addKeptLine(ScannedLine{}, lineNo); }

  void append(const ScannedLine& line) {
    for (const PendingRef& ref : line.refs) {
      PendingRef placed = ref;
      // Moves the offset from the line to the topic. With 100 bytes flushed and 20 pending, offset
      // 4 in the line becomes 124.
      placed.offset += topicText_ + paragraph_.size();
      refs_.push_back(placed);
    }
    paragraph_.append(line.text);
  }

  // Hands the pending paragraph to the last topic in help_.topics; with none pending it does
  // nothing. Wrapped text gets its single newline here, while kept lines already end in theirs.
  // topicText_ must grow by exactly the bytes handed on, or the references after them shift.
  void flushParagraph(int lineNo) {
    if (kind_ == Kind::none) return;
    if (kind_ == Kind::wrapped) paragraph_.push_back('\n');
    topicText_ += paragraph_.size();
    if (topicText_ > maxTopicSize) fail(lineNo, "topic too large");
    help_.topics.back().topic->addParagraph(paragraph_, kind_ == Kind::wrapped);
    paragraph_.clear();
    kind_ = Kind::none;
  }

  void finishTopic(int lineNo) {
    if (!inTopic_) return;
    // Blank lines at the end of a topic only add empty lines to scroll to.
    if (kind_ == Kind::kept) {
      while (paragraph_.size() >= 2 && paragraph_.ends_with("\n\n")) paragraph_.pop_back();
      // A run of nothing but blank lines is down to a single newline by now and is dropped whole;
      // "x\n\n\n" has become "x\n" and stays.
      if (paragraph_ == "\n") {
        paragraph_.clear();
        kind_ = Kind::none;
      }
    }
    flushParagraph(lineNo);
    // The index ties each reference to the topic just finished, so this has to run before
    // startTopic adds another.
    for (PendingRef& ref : refs_) pending_.push_back({help_.topics.size() - 1, std::move(ref)});
    refs_.clear();
  }

  void resolveRefs() {
    for (const auto& [topicIndex, ref] : pending_) {
      auto it = numbersByName_.find(ref.target);
      if (it == numbersByName_.end()) fail(ref.line, "unknown cross-reference target \"" + ref.target + "\"");
      // Offsets become 1-based here. The casts lose nothing, as flushParagraph bounds the text and
      // scan bounds the length.
      help_.topics[topicIndex].topic->addCrossRef(
          {it->second, static_cast<int>(ref.offset + 1), static_cast<uint8_t>(ref.length)});
    }
  }

  std::string sourceName_;
  CompiledHelp help_;
  bool inTopic_ = false;
  int lastNumber_ = 0;
  std::map<std::string, int> numbersByName_;
  std::set<int> usedNumbers_;
  Kind kind_ = Kind::none;
  std::string paragraph_;
  std::size_t topicText_ = 0;
  std::vector<PendingRef> refs_;
  std::vector<std::pair<std::size_t, PendingRef>> pending_;
};

}  // namespace

CompiledHelp compileHelpSource(std::string_view source, const std::string& sourceName) {
  return Compiler(sourceName).run(source);
}

std::string helpFileBytes(const CompiledHelp& help) {
  std::stringbuf buf(std::ios_base::in | std::ios_base::out);
  iopstream stream(&buf);
  {
    THelpFile file(stream, false);
    for (const CompiledTopic& t : help.topics) {
      // All names of a topic are recorded before it is put, so that they share the position where
      // it is about to be written.
      for (const ContextName& n : t.names) file.recordPositionInIndex(n.number);
      file.putTopic(*t.topic);
    }
    file.save();
  }
  return buf.str();
}

void writeContextHeader(const CompiledHelp& help, const std::string& sourceName, std::ostream& out) {
  out << "// Help contexts of the help file, written by orvado-helpc from " << sourceName << ".\n"
      << "#pragma once\n\n#include <cstdint>\n\n";
  for (const CompiledTopic& t : help.topics)
    for (const ContextName& n : t.names) out << "constexpr uint16_t hc" << n.name << " = " << n.number << ";\n";
}

}  // namespace helpc
