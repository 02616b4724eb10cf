/*
 * Turns quiz text in GIFT form into a Book tree, with warnings for what a book cannot hold. Data
 * goes from itemsOf, which cuts the text into questions and categories, through parseQuestion,
 * which sorts a question by its answer block, to BookMaker, which files it under a section and an
 * exercise. Characters keep their source position and an escaped flag up to the last step, so
 * markup signs can be told from typed ones. BookMaker runs twice over the same items: first to
 * survey the characters, then to build the book in the chosen code page.
 */
#include "tools/orvado-book/gift_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "booksource/book_limits.h"
#include "booksource/gap_typing.h"
#include "booksource/page_choice.h"
#include "booksource/source_defaults.h"
#include "booksource/source_text.h"
#include "booksource/stored_parts.h"
#include "codec/code_page.h"
#include "codec/plain_forms.h"
#include "codec/utf8.h"

namespace booksource {
namespace {

// ---- characters

// GIFT's escapes: a backslash makes ~ = # { } : ordinary, "\\" is a
// backslash and "\n" a line break (kept as an escaped '\n').
SourceText giftUnescape(const SourceText& raw) {
  // A backslash before a character outside this set, other than n, stays in the text as typed.
  constexpr std::u32string_view kEscapable = U"~=#{}:\\";
  SourceText out;
  for (size_t i = 0; i < raw.size(); ++i) {
    const SourceChar& c = raw[i];
    if (c.ch == U'\\' && i + 1 < raw.size()) {
      const char32_t next = raw[i + 1].ch;
      if (kEscapable.find(next) != std::u32string_view::npos || next == U'n') {
        // The flag keeps the character from being read as markup later, and the position is that
        // of the backslash, where the escape starts.
        out.push_back({next == U'n' ? U'\n' : next, c.pos, true});
        // Stepping over the second character keeps it from starting an escape of its own: two
        // backslashes and an n give a backslash and an n, not a line break.
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

bool isLineBreak(char32_t c) { return c == U'\n'; }

// An HTML entity's character, for the entities quiz texts use.
std::optional<char32_t> entity(const std::u32string& name) {
  // Numeric forms: "#65" is read from index 1 in base 10, "#x41" from index 2 in base 16, and both
  // give 65, the letter A. A lone "#" goes on to the names below and matches none.
  if (name.size() > 1 && name[0] == U'#') {
    const bool hex = name[1] == U'x' || name[1] == U'X';
    char32_t value = 0;
    for (size_t i = hex ? 2 : 1; i < name.size(); ++i) {
      const char32_t c = name[i];
      int digit = c >= U'0' && c <= U'9'          ? int(c - U'0')
                  : hex && c >= U'a' && c <= U'f' ? int(c - U'a' + 10)
                  : hex && c >= U'A' && c <= U'F' ? int(c - U'A' + 10)
                                                  : -1;
      // The range is tested before the next digit is added, so value is at most 0x10FFFF when it
      // is multiplied by 16 and cannot wrap around in 32 bits.
      if (digit < 0 || value > 0x10FFFF) return std::nullopt;
      value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    // Zero also covers "#x" with no digits after it, since the loop then never runs.
    if (value == 0 || value > 0x10FFFF) return std::nullopt;
    return value;
  }
  static const std::pair<std::u32string_view, char32_t> kNamed[] = {
      {U"amp", U'&'},         {U"lt", U'<'},          {U"gt", U'>'},          {U"quot", U'"'},
      {U"apos", U'\''},       {U"nbsp", U'\u00A0'},   {U"rsquo", U'\u2019'},  {U"lsquo", U'\u2018'},
      {U"rdquo", U'\u201D'},  {U"ldquo", U'\u201C'},  {U"ndash", U'\u2013'},  {U"mdash", U'\u2014'},
      {U"hellip", U'\u2026'}, {U"eacute", U'\u00E9'}, {U"egrave", U'\u00E8'}, {U"agrave", U'\u00E0'},
      {U"ccedil", U'\u00E7'}, {U"uuml", U'\u00FC'},   {U"ouml", U'\u00F6'},   {U"auml", U'\u00E4'},
      {U"szlig", U'\u00DF'},
  };
  // Names match by exact case, and the caller leaves an unknown one in the text as it was typed.
  for (const auto& [known, c] : kNamed)
    if (name == known) return c;
  return std::nullopt;
}

bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// What taking the markup out of a text lost besides the look of it.
struct Dropped {
  bool links = false;
  bool images = false;
  bool media = false;  // sounds and videos
};

// Flags are set here and not cleared, so they gather over the parts of a question until
// BookMaker::tellDropped reports and resets them.
void noteDropped(const std::u32string& tag, Dropped& dropped) {
  if (tag == U"a") dropped.links = true;
  if (tag == U"img" || tag == U"svg" || tag == U"picture") dropped.images = true;
  if (tag == U"audio" || tag == U"video" || tag == U"embed" || tag == U"object" || tag == U"iframe")
    dropped.media = true;
}

// HTML as the learner would read it: tags that break lines become line
// breaks, other tags go, entities become their characters. A '<' or '&'
// that starts no tag or entity is an ordinary character.
std::u32string withoutMarkup(const std::u32string& in, Dropped& dropped) {
  std::u32string out;
  for (size_t i = 0; i < in.size(); ++i) {
    const char32_t c = in[i];
    // The character after '<' decides: "a < b" and "x<3" stay as text, while "<b", "</" and "<!"
    // may open a tag.
    if (c == U'<' && i + 1 < in.size() && (isAsciiLetter(in[i + 1]) || in[i + 1] == U'/' || in[i + 1] == U'!')) {
      const size_t close = in.find(U'>', i);
      // Without a closing '>' the '<' falls through and is kept as an ordinary character.
      if (close != std::u32string::npos) {
        std::u32string name;
        // The name is the leading run of letters in lower case with slashes dropped, so "<BR/>"
        // gives "br" and "</p>" gives "p"; attributes end the run at the blank before them.
        for (size_t k = i + 1; k < close && (isAsciiLetter(in[k]) || in[k] == U'/'); ++k)
          if (in[k] != U'/') name += static_cast<char32_t>(in[k] | 0x20);
        // Opening and closing tags both give a break, so "<p>a</p>" becomes a break, "a" and a
        // break; tidied removes the surplus ones afterwards.
        if (name == U"br" || name == U"p" || name == U"div" || name == U"li" || name == U"tr") out += U'\n';
        // A closing tag is passed over because its opening tag has been noted.
        if (in[i + 1] != U'/') noteDropped(name, dropped);
        i = close;
        continue;
      }
    }
    if (c == U'&') {
      const size_t semicolon = in.find(U';', i);
      // A name of up to nine characters is looked up; a semicolon farther off belongs to the
      // sentence, not to the '&'.
      if (semicolon != std::u32string::npos && semicolon - i <= 10) {
        if (std::optional<char32_t> decoded = entity(in.substr(i + 1, semicolon - i - 1))) {
          out += *decoded;
          // Going on after the semicolon means decoded text is not decoded again: "&amp;lt;" ends
          // as "&lt;", not as "<".
          i = semicolon;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

// Single blanks, no blank at either end or next to a line break, no two
// line breaks in a row.
std::u32string tidied(const std::u32string& in) {
  std::u32string out;
  // A blank seen but not yet written. It is written when a visible character follows, so blanks at
  // the end vanish; "  a  b \n\n c " comes out as "a b\nc".
  bool blank = false;
  for (char32_t c : in) {
    if (c == U' ' || c == U'\t' || c == U'\r') {
      // Staying false while out is empty drops leading blanks, and it is also what makes the call
      // of out.back() valid further down.
      blank = !out.empty();
      continue;
    }
    if (isLineBreak(c)) {
      // A break at the very start or right after another break is dropped.
      if (!out.empty() && !isLineBreak(out.back())) out += c;
      blank = false;
      continue;
    }
    if (blank && !isLineBreak(out.back())) out += U' ';
    blank = false;
    out += c;
  }
  while (!out.empty() && isLineBreak(out.back())) out.pop_back();
  return out;
}

enum class Format { moodle, html, plain, markdown };

// The text of a question, a choice or a feedback as the learner reads it.
std::u32string readable(const SourceText& text, Format format, Dropped& dropped) {
  std::u32string chars;
  // A bare line break comes from joining source lines and counts as a blank; a typed \n is a real
  // break. This must come before the markup goes, or the breaks made from tags would turn into
  // blanks too.
  for (const SourceChar& c : text) chars += c.escaped && c.ch == U'\n' ? U'\n' : (c.ch == U'\n' ? U' ' : c.ch);
  // In plain and markdown texts, tags and entities stay as typed characters.
  if (format == Format::moodle || format == Format::html) chars = withoutMarkup(chars, dropped);
  return tidied(chars);
}

std::string utf8(char32_t cp) {
  std::string out;
  codec::appendUtf8(out, cp);
  return out;
}

// ---- one question

struct Answer {
  char32_t mark = U'=';          // '=' right, '~' wrong
  std::optional<double> weight;  // %50% and the like
  SourceText text;
  SourceText feedback;
  std::optional<Format> feedbackFormat;  // when the feedback names its own
  bool matching = false;                 // "a -> b"
};

// The value unknown is also the starting state: readBlock leaves it in place when it cannot make
// sense of the answers.
enum class Kind { multiChoice, trueFalse, shortAnswer, description, essay, numerical, matching, secondBlock, unknown };

// Which fields are filled depends on kind: answers for the choice, short answer and matching
// kinds, trueAnswer and the two feedbacks for true/false. Parsing that stops early leaves the rest
// at their defaults.
struct ParsedQuestion {
  SourcePos pos;
  std::string name;
  Format format = Format::moodle;
  // For a description, or a block that is not closed, before holds the whole text and after stays
  // empty.
  SourceText before, after;  // the text around the answer block
  // Whether a blank touched the answer block. It has to be recorded here, since tidying the two
  // texts later strips the blanks at their ends.
  bool blankBefore = false, blankAfter = false;
  Kind kind = Kind::unknown;
  std::vector<Answer> answers;
  bool trueAnswer = false;  // true/false questions
  SourceText wrongFeedback, rightFeedback;
  std::optional<Format> wrongFeedbackFormat, rightFeedbackFormat;
  SourceText generalFeedback;
  SourcePos secondBlock;  // where a second answer block starts
};

// An escaped line break counts as text, so trimming does not remove a \n the writer asked for.
bool isBlankChar(const SourceChar& c) { return !c.escaped && (c.ch == U' ' || c.ch == U'\n'); }

SourceText trimmedText(const SourceText& text) {
  size_t from = 0, to = text.size();
  while (from < to && isBlankChar(text[from])) ++from;
  while (to > from && isBlankChar(text[to - 1])) --to;
  return slice(text, from, to);
}

// Index of the first unescaped `a` followed by `b`, or npos.
size_t findPair(const SourceText& text, char32_t a, char32_t b, size_t from = 0) {
  // Written as i + 1 < size, not i < size - 1, so that an empty text does not wrap around to a
  // huge bound.
  for (size_t i = from; i + 1 < text.size(); ++i)
    if (isSpecial(text[i], a) && isSpecial(text[i + 1], b)) return i;
  return std::string::npos;
}

// "[html]" and the other markers that may start a text.
std::optional<Format> formatMarker(SourceText& text) {
  static const std::pair<std::u32string_view, Format> kMarkers[] = {{U"[html]", Format::html},
                                                                    {U"[moodle]", Format::moodle},
                                                                    {U"[plain]", Format::plain},
                                                                    {U"[markdown]", Format::markdown}};
  for (const auto& [marker, format] : kMarkers) {
    if (text.size() < marker.size()) continue;
    bool match = true;
    // Letters are compared in lower case and other characters as they are, so "[HTML]" matches,
    // while a marker with an escaped character in it does not.
    for (size_t i = 0; i < marker.size() && match; ++i)
      match =
          !text[i].escaped && static_cast<char32_t>(text[i].ch | (isAsciiLetter(text[i].ch) ? 0x20 : 0)) == marker[i];
    if (!match) continue;
    // The marker is cut from the caller's text. Some callers ignore the returned format and call
    // this just to strip the marker.
    text = trimmedText(slice(text, marker.size(), text.size()));
    return format;
  }
  return std::nullopt;
}

// Takes a leading weight off the text: "%50%Paris" returns 50 and leaves "Paris", and "%-50%Rome"
// returns -50. When nothing is returned, text is unchanged.
std::optional<double> readWeight(SourceText& text) {
  if (text.empty() || !isSpecial(text[0], U'%')) return std::nullopt;
  const size_t close = findSpecial(text, U'%', 1);
  if (close == std::string::npos) return std::nullopt;
  const std::string number = toUtf8(slice(text, 1, close));
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // The number must fill the space between the percent signs completely, so "%5x%" is not a weight
  // and stays part of the answer.
  if (number.empty() || end != number.c_str() + number.size()) return std::nullopt;
  text = trimmedText(slice(text, close + 1, text.size()));
  return value;
}

// Splits what follows a mark, from the outside in: "%100%[html]Paris#Yes" gives weight 100,
// feedback "Yes" and text "Paris". The weight goes first because it must stand at the very start,
// before a format marker.
Answer readAnswer(char32_t mark, const SourceText& content) {
  Answer answer;
  answer.mark = mark;
  SourceText text = trimmedText(content);
  answer.weight = readWeight(text);
  const size_t hash = findSpecial(text, U'#');
  if (hash != std::string::npos) {
    answer.feedback = trimmedText(slice(text, hash + 1, text.size()));
    answer.feedbackFormat = formatMarker(answer.feedback);
    text = trimmedText(slice(text, 0, hash));
  }
  // Strips the choice's own marker without keeping it; its text is later read in the question's
  // format.
  formatMarker(text);
  // The feedback is already cut off here, so an arrow inside it does not make the answer a
  // matching pair.
  answer.matching = findPair(text, U'-', U'>') != std::string::npos;
  answer.text = text;
  return answer;
}

// Ignores case. When it returns false, value has not been touched, so the caller's default stands.
bool isTrueFalse(const std::string& word, bool& value) {
  std::string upper;
  for (char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "T" || upper == "TRUE") value = true;
  else if (upper == "F" || upper == "FALSE") value = false;
  else return false;
  return true;
}

// Decides the kind by tests whose order matters: empty, then a leading '#', then true/false, then
// the marks. If none fits, kind stays unknown and the question is left out with a warning.
void readBlock(const SourceText& rawBlock, ParsedQuestion& q) {
  SourceText block = trimmedText(rawBlock);
  if (block.empty()) {
    q.kind = Kind::essay;
    return;
  }
  if (isSpecial(block[0], U'#')) {
    q.kind = Kind::numerical;
    return;
  }
  // "####" gives feedback on the whole question.
  for (size_t i = 0; i + 3 < block.size(); ++i) {
    if (isSpecial(block[i], U'#') && isSpecial(block[i + 1], U'#') && isSpecial(block[i + 2], U'#') &&
        isSpecial(block[i + 3], U'#')) {
      // Cut off before the answers are read; otherwise the first of the four signs would count as
      // the start of an answer's feedback, and marks within the remark as answers.
      q.generalFeedback = trimmedText(slice(block, i + 4, block.size()));
      formatMarker(q.generalFeedback);
      block = trimmedText(slice(block, 0, i));
      break;
    }
  }
  // With no '#', npos stands for the end of the block, so the whole block is tried as the
  // true/false word.
  const size_t hash = findSpecial(block, U'#');
  if (isTrueFalse(toUtf8(trimmedText(slice(block, 0, hash))), q.trueAnswer)) {
    q.kind = Kind::trueFalse;
    if (hash != std::string::npos) {
      SourceText rest = slice(block, hash + 1, block.size());
      const size_t second = findSpecial(rest, U'#');
      // The first feedback belongs to the wrong response and the second to the right one:
      // "T#No#Yes" gives wrong "No" and right "Yes".
      q.wrongFeedback = trimmedText(slice(rest, 0, second));
      q.wrongFeedbackFormat = formatMarker(q.wrongFeedback);
      if (second != std::string::npos) q.rightFeedback = trimmedText(slice(rest, second + 1, rest.size()));
      q.rightFeedbackFormat = formatMarker(q.rightFeedback);
    }
    return;
  }
  // An answer runs from its mark to the next unescaped '=' or '~', so such a sign inside an answer
  // has to be escaped.
  std::vector<size_t> marks;
  for (size_t i = 0; i < block.size(); ++i)
    if (isSpecial(block[i], U'=') || isSpecial(block[i], U'~')) marks.push_back(i);
  // Words before the first mark make the block unreadable as a list of answers.
  if (marks.empty() || !trimmedText(slice(block, 0, marks.front())).empty()) return;  // unknown
  for (size_t k = 0; k < marks.size(); ++k) {
    const size_t end = k + 1 < marks.size() ? marks[k + 1] : block.size();
    q.answers.push_back(readAnswer(block[marks[k]].ch, slice(block, marks[k] + 1, end)));
  }
  const bool anyWrong = std::any_of(q.answers.begin(), q.answers.end(), [](const Answer& a) { return a.mark == U'~'; });
  const bool anyMatching = std::any_of(q.answers.begin(), q.answers.end(), [](const Answer& a) { return a.matching; });
  // One '~' is enough for multiple choice, even next to an arrow. "=Paris ~Rome" is a choice,
  // "=Paris =paris" a short answer, and "=France -> Paris" a matching question.
  q.kind = anyMatching && !anyWrong ? Kind::matching : anyWrong ? Kind::multiChoice : Kind::shortAnswer;
}

// Peels the question from the front: marker, name, marker, then the text around the block.
// "::Capital::[html]Paris is in {=France}." gets the name "Capital", the html format, "Paris is in
// " before the block and "." after it.
ParsedQuestion parseQuestion(const SourceText& raw, SourcePos pos) {
  ParsedQuestion q;
  q.pos = pos;
  SourceText text = trimmedText(raw);
  // The format marker follows the name; some files put it first.
  if (std::optional<Format> format = formatMarker(text)) q.format = *format;
  if (text.size() >= 2 && isSpecial(text[0], U':') && isSpecial(text[1], U':')) {
    // Starts at 2 to get past the opening colons. When the name is not closed, the colons stay in
    // the text.
    const size_t close = findPair(text, U':', U':', 2);
    if (close != std::string::npos) {
      q.name = toUtf8(trimmedText(slice(text, 2, close)));
      text = trimmedText(slice(text, close + 2, text.size()));
    }
  }
  // A marker after the name overrides one found before it.
  if (std::optional<Format> format = formatMarker(text)) q.format = *format;
  const size_t open = findSpecial(text, U'{');
  const size_t close = open == std::string::npos ? open : findSpecial(text, U'}', open + 1);
  if (open == std::string::npos || close == std::string::npos) {
    // No '{' means plain text that introduces what follows; a '{' without its '}' is a question
    // that cannot be read.
    q.kind = open == std::string::npos ? Kind::description : Kind::unknown;
    q.before = text;
    return q;
  }
  q.before = slice(text, 0, open);
  q.after = slice(text, close + 1, text.size());
  // Checked before the answers are read, because a second block shows that two questions have run
  // together, and neither half could be trusted to stand alone.
  if (const size_t second = findSpecial(q.after, U'{'); second != std::string::npos) {
    q.kind = Kind::secondBlock;
    q.secondBlock = q.after[second].pos;
    return q;
  }
  q.blankBefore = open > 0 && isBlankChar(text[open - 1]);
  q.blankAfter = close + 1 < text.size() && isBlankChar(text[close + 1]);
  readBlock(slice(text, open + 1, close), q);
  return q;
}

// ---- the book

struct Item {
  // A question item with empty text is a carrier for the comments left over at the end of the
  // input; run tells it from a real question by that.
  enum { question, category } type = question;
  SourcePos pos;
  SourceText text;  // the question's lines joined, or the category path
  std::vector<std::string> comments;
};

// Questions are separated by blank lines; a line starting with "//"
// outside an answer block is a comment.
std::vector<Item> itemsOf(std::string_view text, Diagnostics& notes) {
  std::vector<Item> items;
  std::vector<std::string> comments;
  std::optional<Item> open;
  // How many answer blocks are open. Blank lines, comments and missing separators are looked for
  // at depth 0, so a block may hold empty lines and lines starting with "//".
  int depth = 0;
  bool answered = false;  // the open question's answer block is closed
  // Closes the open question, if there is one, and resets the block state so the next question
  // starts at depth 0.
  auto finish = [&] {
    if (!open) return;
    items.push_back(std::move(*open));
    open.reset();
    depth = 0;
    answered = false;
  };
  // The UTF-8 byte order mark; left in, it would keep a first line such as "$CATEGORY:" or "//"
  // from being recognised.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view bytes = text.substr(start, end - start);
    start = end + 1;
    // Takes the carriage return off files with Windows line ends.
    if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    // Bytes that are not UTF-8 are left out, with one warning for the line.
    Diagnostics malformed;
    SourceText line = decodeLine(bytes, ++number, malformed);
    if (!malformed.empty())
      addWarning(notes, malformed.begin()->pos,
                 "this line holds bytes that are not UTF-8 text; they are left out: save the file as UTF-8");
    SourceText content = trimmedText(line);
    if (depth == 0 && content.empty()) {
      finish();
      continue;
    }
    if (depth == 0 && content.size() >= 2 && content[0].ch == U'/' && content[1].ch == U'/') {
      // Comments wait here for the item that opens next and are attached to it.
      comments.push_back(toUtf8(trimmedText(slice(content, 2, content.size()))));
      continue;
    }
    // The prefix is ten characters long. It counts between questions; within an open question the
    // line is read as question text.
    if (!open && toUtf8(slice(content, 0, 10)) == "$CATEGORY:") {
      items.push_back({Item::category, content.front().pos, trimmedText(slice(content, 10, content.size())), comments});
      comments.clear();
      continue;
    }
    // A named question right after a whole one is taken for the next
    // question, though the blank line between them is missing.
    if (open && answered && depth == 0 && content.size() >= 2 && isSpecial(content[0], U':') &&
        isSpecial(content[1], U':')) {
      addWarning(notes, content.front().pos,
                 "a blank line is missing before this question: questions are separated by blank lines; it is read "
                 "as the next question");
      finish();
    }
    // Escapes are resolved before braces are counted below, so "\{" does not open an answer block.
    SourceText unescaped = giftUnescape(line);
    if (!open) {
      open = Item{Item::question, content.front().pos, {}, comments};
      comments.clear();
    } else {
      open->text.push_back({U'\n', {number, 1}, false});  // the line may be blank inside an answer block
    }
    open->text.insert(open->text.end(), unescaped.begin(), unescaped.end());
    for (const SourceChar& c : unescaped) {
      if (isSpecial(c, U'{')) ++depth;
      // A '}' with no block open is ignored. A question without a block is never marked as
      // answered, so a following line that starts with "::" stays part of it.
      if (isSpecial(c, U'}') && depth > 0 && --depth == 0) answered = true;
    }
  }
  // The last question need not be followed by a blank line.
  finish();
  if (!comments.empty()) items.push_back({Item::question, {number + 1, 1}, {}, comments});  // comments at the end
  return items;
}

// Builds one book from the items in order. The category path, the open exercise and a
// description's text carry over from one item to the next, so the order of items decides where a
// question lands. An object serves for one run, which moves the book out.
class BookMaker {
 public:
  // Makes the book in `page`; with `survey` given, only notes the
  // characters the book would need a page for.
  BookMaker(const std::string& title, Diagnostics& notes, const codec::CodePage& page,
            CharacterSurvey* survey = nullptr)
      : notes_(notes), page_(page), survey_(survey) {
    // The book keeps the address of the page, so the page has to outlive it.
    book_.codePage = &page;
    book_.root.title = bookText(utf32(title), false, {1, 1}, "the title");
    // Cut after the conversion, since one character can become several bytes through its plain
    // form.
    if (book_.root.title->size() > kTitleLimit) book_.root.title->resize(kTitleLimit);
  }

  Book run(const std::vector<Item>& items) {
    for (const Item& item : items) {
      if (item.type == Item::category) {
        category(item);
      } else if (item.text.empty()) {
        trailing_ = item.comments;
      } else {
        question(item);
      }
    }
    if (!trailing_.empty()) {
      // This makes the current category's section if no question has done so, to give the comments
      // a place.
      Node& section = sectionNode();
      section.comments.insert(section.comments.end(), trailing_.begin(), trailing_.end());
    }
    return std::move(book_);
  }

 private:
  void note(SourcePos pos, std::string message) { addWarning(notes_, {pos.line, 1}, std::move(message)); }

  static std::u32string utf32(const std::string& utf8Text) {
    Diagnostics ignored;
    std::u32string out;
    for (const SourceChar& c : decodeLine(utf8Text, 1, ignored)) out += c.ch;
    return out;
  }

  // A text in the book's page: typographic marks code page 437 lacks
  // become the plain forms a learner types (in every page, so that answers
  // stay what learners type), a character the page lacks becomes '?', and
  // a line break the book's backslash.
  std::string bookText(const std::u32string& text, bool lineBreaks, SourcePos pos, const std::string& what) {
    // The order of the tests matters: a plain form wins over the page's own byte when code page
    // 437 lacks the character, and survey mode is reached after that, so replaced characters do
    // not influence the choice of page.
    std::string out;
    std::u32string missing;
    for (char32_t c : text) {
      const std::string_view plain = codec::plainFormOf(c);
      if (isLineBreak(c)) {
        out += lineBreaks ? " \\ " : " ";
      } else if (!plain.empty() && !codec::cp437().exactByteOf(c)) {
        out += plain;
      } else if (survey_ != nullptr) {
        // ASCII needs no survey. The '?' is a filler that keeps texts from being empty, so the
        // survey takes the same path past the checks for empty choices; its book is thrown away.
        if (c >= 0x80) survey_->note(c, pos);
        out += '?';
      } else if (std::optional<uint8_t> byte = page_.exactByteOf(c); byte && *byte != '\\') {
        out += static_cast<char>(*byte);
      } else if (!plain.empty()) {
        out += plain;
      } else {
        out += '?';
        // Listed once per text, however often it occurs.
        if (missing.find(c) == std::u32string::npos) missing += c;
      }
    }
    if (!missing.empty()) {
      std::string shown;
      for (char32_t c : missing) shown += (shown.empty() ? "" : " ") + utf8(c);
      note(pos, "a book cannot hold " + shown + ": written as ? in " + what);
    }
    return out;
  }

  std::string questionText(const ParsedQuestion& q, const SourceText& part) {
    std::string text = bookText(readableText(part, q.format), true, q.pos, "the question");
    // withBlank adds the one real blank after this step, so an underscore typed by the writer has
    // to go first or it would count as another.
    if (text.find('_') != std::string::npos) {
      std::replace(text.begin(), text.end(), '_', '-');
      note(q.pos, "the question's _ is written as -: in a book _ marks the blank");
    }
    return text;
  }

  // The text around the answer block with the blank where the block stood.
  std::string withBlank(const ParsedQuestion& q) {
    std::string before = questionText(q, q.before), after = questionText(q, q.after);
    std::string text = before;
    // A block at the end gets a blank before it even if none was typed: "Where is it?{...}"
    // becomes "Where is it? _". In the middle the typed spacing holds, so "un{...}ing" becomes
    // "un_ing".
    if (!before.empty() && (q.blankBefore || after.empty())) text += ' ';
    text += '_';
    if (!after.empty() && q.blankAfter) text += ' ';
    return text + after;
  }

  // Replaces the current path as a whole: "$course$/top/Geography/Europe" becomes "Geography" and
  // "Europe". The sections themselves are made later, by sectionNode.
  void category(const Item& item) {
    path_.clear();
    bool first = true;
    for (const SourceText& part : splitOn(item.text, U'/')) {
      std::string level = toUtf8(trimmed(part));
      const bool context = first && level.size() > 2 && level.front() == '$' && level.back() == '$';
      first = false;
      if (level.empty() || context) continue;
      // Skipped while the path is still empty; a deeper level that happens to be called "top" is
      // kept.
      if (path_.empty() && (level == "top" || level == "Top")) continue;  // the platform's own root
      path_.push_back(bookText(utf32(level), false, item.pos, "a category"));
      if (path_.back().size() > kTitleLimit) path_.back().resize(kTitleLimit);
    }
    // Below the book's title and above the exercise there is room for so
    // many sections; deeper levels share the last one's title.
    const size_t room = kMaxHeadingDepth - 2;
    if (path_.size() > room) {
      note(item.pos, "the category is nested " + std::to_string(path_.size()) + " levels deep; a book nests " +
                         std::to_string(room) + ", so the deeper levels are joined into one section");
      // If there were room for 3, A/B/C/D would become A, B and "C/D". The joined title can exceed
      // the limit, hence the second cut below.
      for (size_t i = room; i < path_.size(); ++i) path_[room - 1] += "/" + path_[i];
      path_.resize(room);
      if (path_.back().size() > kTitleLimit) path_.back().resize(kTitleLimit);
    }
    sectionComments_ = item.comments;
    // Forces the next question to start a new exercise, which then lands in the new category's
    // section.
    open_ = nullptr;
  }

  // The section of the current category, made when it is first needed.
  Node& sectionNode() {
    // Walks down from the root; with an empty path the root itself is the section. A category that
    // comes up again finds its earlier section by title.
    Node* node = &book_.root;
    for (const std::string& title : path_) {
      auto it = std::find_if(node->children.begin(), node->children.end(),
                             [&](const Node& n) { return !n.exercise && n.title == title; });
      if (it == node->children.end()) {
        Node section;
        section.title = title;
        node->children.push_back(std::move(section));
        // push_back may move the children, so the iterator is taken anew.
        it = node->children.end() - 1;
      }
      node = &*it;
    }
    // The category's comments go to the deepest section, and clearing them keeps later calls from
    // adding them twice.
    if (!sectionComments_.empty()) {
      node->comments.insert(node->comments.end(), sectionComments_.begin(), sectionComments_.end());
      sectionComments_.clear();
    }
    return *node;
  }

  // The text as the learner reads it; what its markup held that a book
  // cannot is told once the question is read.
  std::u32string readableText(const SourceText& text, Format format) { return readable(text, format, dropped_); }

  // Runs after the question is taken, so several links in one question give one warning, and the
  // reset keeps them from being reported for the next.
  void tellDropped(const ParsedQuestion& q) {
    if (dropped_.links) note(q.pos, "a link is left out; its words stay");
    if (dropped_.images) note(q.pos, "an image is left out: a book holds only text");
    if (dropped_.media) note(q.pos, "a sound or a video is left out: a book holds only text");
    dropped_ = {};
  }

  void question(const Item& item) {
    const ParsedQuestion q = parseQuestion(item.text, item.pos);
    takeQuestion(q, item);
    tellDropped(q);
  }

  void takeQuestion(const ParsedQuestion& q, const Item& item) {
    std::optional<Question> made;
    ExerciseKind kind = ExerciseKind::multiChoice;
    switch (q.kind) {
      case Kind::description:
        // A description makes no question. Its text waits for the next exercise, and closing the
        // open one makes sure that a new exercise begins to carry it.
        instructions_ = bookText(readableText(q.before, q.format), true, q.pos, "the description");
        heldComments_.insert(heldComments_.end(), item.comments.begin(), item.comments.end());
        open_ = nullptr;
        return;
      case Kind::essay:
        return skip(q, "essay question", "a book has no exercise for free answers");
      case Kind::numerical:
        return skip(q, "numerical question", "a book has no exercise for numbers with a tolerance");
      case Kind::matching:
        return skip(q, "matching question", "a book has no matching exercise");
      case Kind::unknown:
        return skip(q, "question", "its answers cannot be read");
      case Kind::secondBlock:
        return skip(q, "question",
                    "a second answer block follows on line " + std::to_string(q.secondBlock.line) +
                        ": questions are separated by blank lines, so the text from there on is taken for part of "
                        "this one");
      case Kind::trueFalse:
        made = trueFalse(q);
        break;
      case Kind::multiChoice:
        made = multiChoice(q);
        break;
      case Kind::shortAnswer:
        made = shortAnswer(q);
        kind = ExerciseKind::gapFill;
        break;
    }
    if (!made) return;
    made->pos = q.pos;
    // Here the answer length holds the longest choice, as multiChoice left it; it is passed on
    // before the default layout overwrites it.
    made->layout = layoutFor(kind, made->layout.maxAnswerLength);
    made->comments = std::move(heldComments_);
    heldComments_.clear();
    made->comments.insert(made->comments.end(), item.comments.begin(), item.comments.end());
    if (!q.name.empty()) made->comments.push_back(q.name);
    if (!q.generalFeedback.empty()) made->comments.push_back("feedback: " + toUtf8(q.generalFeedback));
    add(kind, q, std::move(*made));
  }

  // "the matching question "Capitals" is left out: ...".
  void skip(const ParsedQuestion& q, const std::string& kind, const std::string& why) {
    note(q.pos, "the " + kind + (q.name.empty() ? "" : " \"" + q.name + "\"") + " is left out: " + why);
  }

  static QuestionLayout layoutFor(ExerciseKind kind, uint16_t longestChoice) {
    QuestionLayout layout = defaultLayout(kind);
    // The exercise does not exist yet, so a default one supplies the width; add leaves the width
    // at that default, so the two agree.
    layout.wrapWidth = defaultWrapWidth(Exercise{}.width, layout.indent);
    // The length is raised for long choices but not lowered below the default.
    if (kind == ExerciseKind::multiChoice) layout.maxAnswerLength = std::max(layout.maxAnswerLength, longestChoice);
    return layout;
  }

  std::optional<Question> trueFalse(const ParsedQuestion& q) {
    // Feedback in the source is tied to right and wrong, in the book to a choice. For "F#No#Yes",
    // True gets "No", False gets "Yes" and correct is 1.
    MultiChoiceQuestion mc;
    mc.text = withBlank(q);
    mc.choices.push_back(
        {q.pos, "True",
         bookText(readableText(q.trueAnswer ? q.rightFeedback : q.wrongFeedback,
                               (q.trueAnswer ? q.rightFeedbackFormat : q.wrongFeedbackFormat).value_or(q.format)),
                  true, q.pos, "a feedback")});
    mc.choices.push_back(
        {q.pos, "False",
         bookText(readableText(q.trueAnswer ? q.wrongFeedback : q.rightFeedback,
                               (q.trueAnswer ? q.wrongFeedbackFormat : q.rightFeedbackFormat).value_or(q.format)),
                  true, q.pos, "a feedback")});
    mc.correct = q.trueAnswer ? 0 : 1;
    mc.listLimit = 2;
    Question made;
    made.body = std::move(mc);
    return made;
  }

  static bool fullMarks(const Answer& a) {
    // '=' counts in full unless a weight below 100 is given; '~' needs a weight of 100 or more.
    return a.mark == U'=' ? !a.weight || *a.weight >= 100 : a.weight && *a.weight >= 100;
  }
  // Zero and negative weights earn nothing, so they make a choice plainly wrong.
  static bool partMarks(const Answer& a) { return a.weight && *a.weight > 0 && *a.weight < 100; }

  std::optional<Question> multiChoice(const ParsedQuestion& q) {
    const auto right = std::count_if(q.answers.begin(), q.answers.end(), fullMarks);
    const auto part = std::count_if(q.answers.begin(), q.answers.end(), partMarks);
    // Two halves such as "~%50%A ~%50%B" give right 0 and part 2 and are refused, as is a full
    // choice beside a partial one. After this test and the next, exactly one choice is right.
    if (right + part > 1 || (right == 0 && part > 0)) {
      skip(q, "multiple choice question", "it has several right choices, and a Multi Choice question has one");
      return std::nullopt;
    }
    if (right == 0) {
      skip(q, "multiple choice question", "it has no right choice");
      return std::nullopt;
    }
    if (q.answers.size() > kChoiceLimit) {
      skip(q, "multiple choice question",
           "it has " + std::to_string(q.answers.size()) + " choices, and a question has at most 26");
      return std::nullopt;
    }
    MultiChoiceQuestion mc;
    mc.text = withBlank(q);
    size_t longest = 0;
    for (const Answer& a : q.answers) {
      std::string text = bookText(readableText(a.text, q.format), false, q.pos, "a choice");
      // A choice can become empty when its markup goes, for instance when it was just an image.
      if (text.empty()) {
        skip(q, "multiple choice question", "one of its choices has no text");
        return std::nullopt;
      }
      // Taken before the push, so the size is the index this choice is about to get.
      if (fullMarks(a)) mc.correct = static_cast<uint16_t>(mc.choices.size());
      longest = std::max(longest, text.size());
      mc.choices.push_back(
          {q.pos, text,
           bookText(readableText(a.feedback, a.feedbackFormat.value_or(q.format)), true, q.pos, "a feedback")});
    }
    // Tested before the length is narrowed to 16 bits below.
    if (longest > kSlotLimit) {
      skip(q, "multiple choice question", "a choice is longer than the 255 characters a slot takes");
      return std::nullopt;
    }
    mc.listLimit = static_cast<uint16_t>(mc.choices.size());
    Question made;
    made.layout.maxAnswerLength = static_cast<uint16_t>(longest);
    made.body = std::move(mc);
    return made;
  }

  std::optional<Question> shortAnswer(const ParsedQuestion& q) {
    GapFillQuestion gf;
    Gap gap;
    gap.pos = q.pos;
    std::vector<std::string> partly, tooLong;
    Question made;
    for (const Answer& a : q.answers) {
      std::string text = bookText(readableText(a.text, q.format), false, q.pos, "an answer");
      if (!fullMarks(a)) {
        // A "*" with part marks is a catch-all rather than an answer, so it is left out without
        // being listed.
        if (text != "*" && partMarks(a)) partly.push_back(text);
        continue;
      }
      // The learner's answer is compared after its spacing is tidied; the
      // stored one must be tidy too, or it is never right.
      if (text.size() > kGapAnswerLimit) {
        tooLong.push_back(text);
        continue;
      }
      text = tidiedGapAnswer(text);
      // Compared after conversion and tidying, so two spellings that end up as the same bytes are
      // stored once.
      if (std::find(gap.answers.begin(), gap.answers.end(), text) == gap.answers.end()) gap.answers.push_back(text);
      if (!a.feedback.empty()) made.comments.push_back(page_.toUtf8(text) + ": " + toUtf8(a.feedback));
    }
    if (gap.answers.size() > kSetMemberLimit) {
      gap.answers.resize(kSetMemberLimit);
      note(q.pos, "only the first 50 answers are kept: a gap takes at most 50");
    }
    if (!partly.empty())
      note(q.pos, "left out " + listed(partly) + (partly.size() == 1 ? ", which earns" : ", which earn") +
                      " part of the marks: a gap's answer is right or wrong");
    if (!tooLong.empty()) note(q.pos, "left out " + listed(tooLong) + ": a gap's answer has at most 64 characters");
    // Partial and overlong answers cost the question nothing as long as one full answer remains.
    if (gap.answers.empty()) {
      skip(q, "short answer question", "it has no answer a gap can take");
      return std::nullopt;
    }
    tellCapitalsCount(q, gap.answers);
    const bool plainLetters = std::all_of(gap.answers.begin(), gap.answers.end(),
                                          [this](const std::string& a) { return takesOnlyLetters(a, page_); });
    // The restriction to letters applies when each stored answer passes takesOnlyLetters; one that
    // does not lifts it for the gap.
    gf.anyChars = plainLetters ? 0 : 1;
    gf.text = withBlank(q);
    // Moves the answers away, so the steps that read gap.answers have to stand above this line.
    gf.gaps.push_back(std::move(gap));
    made.body = std::move(gf);
    return made;
  }

  // Short answers ignore capital letters on the platform unless a question
  // asks otherwise; a book's gaps always count them. Said once, at the first
  // answer that has letters.
  void tellCapitalsCount(const ParsedQuestion& q, const std::vector<std::string>& answers) {
    if (toldCapitals_) return;
    const bool letters = std::any_of(answers.begin(), answers.end(), [this](const std::string& a) {
      return std::any_of(a.begin(), a.end(), [this](char c) { return page_.isLetter(static_cast<uint8_t>(c)); });
    });
    if (!letters) return;
    // Set after the check for letters, so a quiz that begins with answers in digits still gets the
    // hint later.
    toldCapitals_ = true;
    note(q.pos,
         "in a book capital letters count in every gap, while the platform's short answers ignore them: add the "
         "forms you accept (*Paris/paris*)");
  }

  std::string listed(const std::vector<std::string>& answers) const {
    std::string shown = answers.size() == 1 ? "the answer " : "the answers ";
    // Stored answers are bytes of the book's page and are turned back into UTF-8 for the message.
    for (size_t i = 0; i < answers.size(); ++i) shown += (i ? ", \"" : "\"") + page_.toUtf8(answers[i]) + "\"";
    return shown;
  }

  // Consecutive questions of one kind in one category make one exercise, as
  // long as the player can hold it; then the next begins.
  void add(ExerciseKind kind, const ParsedQuestion& q, Question made) {
    // Counted before the question is moved into the exercise.
    const std::size_t parts = storedParts(made);
    if (open_ == nullptr || open_->exercise->kind != kind || open_->exercise->questions.size() >= kMaxQuestions ||
        openParts_ + parts > kMaxBlockObjects) {
      Node& section = sectionNode();
      Node node;
      node.kind = 0;
      node.pos = q.pos;
      node.title = uniqueTitle(section, kind == ExerciseKind::gapFill ? "Type the answer" : "Choose the answer");
      Exercise exercise;
      exercise.kind = kind;
      exercise.title = *node.title;
      // Goes to the first exercise after the description; when that one fills up and a second
      // begins, the second has no instructions.
      exercise.instructions = instructions_;
      instructions_.clear();
      node.exercise = std::move(exercise);
      section.children.push_back(std::move(node));
      // Points into the children vector, so adding another child there can invalidate it; it is
      // set again right after the push.
      open_ = &section.children.back();
      // Starts at the exercise's own share; the question's parts are added below, for the first
      // question as for later ones.
      openParts_ = kExerciseObjects;
    }
    open_->exercise->questions.push_back(std::move(made));
    openParts_ += parts;
  }

  static std::string uniqueTitle(const Node& section, const std::string& title) {
    // Leaves room for a suffix: " (2)" takes four characters and " (10)" five. The second exercise
    // of a kind in a section becomes "Choose the answer (2)". Titles of subsections count as taken
    // too.
    std::string base = title.substr(0, kTitleLimit - 5);
    for (int n = 1;; ++n) {
      std::string candidate = n == 1 ? title.substr(0, kTitleLimit) : base + " (" + std::to_string(n) + ")";
      if (std::none_of(section.children.begin(), section.children.end(),
                       [&](const Node& child) { return child.title == candidate; }))
        return candidate;
    }
  }

  Diagnostics& notes_;
  const codec::CodePage& page_;
  // Null when the book is built for real; set, it turns bookText into a collector of characters.
  CharacterSurvey* survey_;
  Book book_;
  std::vector<std::string> path_;
  std::vector<std::string> sectionComments_;
  std::vector<std::string> trailing_;
  std::vector<std::string> heldComments_;  // of a description, for the question after it
  std::string instructions_;               // of a description, for the exercise after it
  Node* open_ = nullptr;                   // the exercise questions are added to
  std::size_t openParts_ = 0;              // what it stores (booksource/stored_parts.h)
  Dropped dropped_;                        // by the question being read
  bool toldCapitals_ = false;
};

}  // namespace

GiftImport readGift(std::string_view text, const std::string& title) {
  GiftImport result;
  // Read once for both runs, so warnings about lines appear once and come before those about
  // questions.
  std::vector<Item> items = itemsOf(text, result.notes);
  // The book's page is chosen as a book source's is: the first that holds
  // every character it stores, else the nearest.
  CharacterSurvey survey;
  Diagnostics unused;
  // The survey run repeats the warnings of the real one, so they go to a list that is dropped, as
  // is its book. A separate BookMaker for each run keeps state such as toldCapitals_ from leaking
  // into the second.
  BookMaker(title, unused, codec::cp437(), &survey).run(items);
  result.book = BookMaker(title, result.notes, *choosePage(survey, nullptr).page).run(items);
  return result;
}

}  // namespace booksource
