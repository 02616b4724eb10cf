/*
 * Prints a book tree as source text, walking from the root down through sections, exercises and
 * questions and appending line by line to one stream. Settings are written only where they differ
 * from what is assumed without them, first for the exercise and then for the question, so the
 * defaults used here have to agree with the parser's. Text passes through one escaping routine
 * that knows which characters have a meaning at that place. What the format cannot hold raises
 * InexpressibleError with the place in the book, and no partial text is returned.
 */
#include "tools/orvado-book/source_writer.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "booksource/source_defaults.h"
#include "codec/plain_forms.h"
#include "codec/utf8.h"

namespace booksource {
namespace {

// What a backslash makes ordinary; a backslash before anything else (or
// before "{") would be read differently, so it is doubled there.
constexpr std::u32string_view kEscapable = U"\\*/#=~[]|-:>";

bool contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

std::string utf8(char32_t cp) {
  std::string out;
  codec::appendUtf8(out, cp);
  return out;
}

// Two hex digits with "0x" and the closing zero take 5 of the 8 bytes.
std::string byteName(uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

// Declared ahead for the class below. `specials` are the characters that carry meaning where the
// text will stand, `answer` says that learners type it, and `what` names the place for the error
// message. The guards say at which ends blanks would be trimmed by the parser and so must be
// escaped.
std::string escapeText(const std::string& bytes, const codec::CodePage& page, const std::u32string& specials,
                       bool answer, const std::string& what, bool guardStart, bool guardEnd);

// The layout of a question that names no setting. The wrap width follows from the exercise's width
// and the indent, so a caller comparing a question has to pass that question's own indent.
QuestionLayout unsaidLayout(ExerciseKind kind, uint16_t width, uint16_t indent) {
  QuestionLayout layout = defaultLayout(kind);
  layout.wrapWidth = defaultWrapWidth(width, indent);
  return layout;
}

// Pieces that are straight sequences, each leading only to the one after
// it, are written as "answer:" lines; the runs are where each line starts.
std::optional<std::vector<size_t>> answerLineStarts(const TransformQuestion& tf) {
  // With pieces 0 leading to 1, and 1 and 2 leading nowhere, the starts are 0 and 2: one line of
  // two pieces and one line of a single piece. Anything else gives nullopt, and transform then
  // names each piece.
  std::vector<size_t> starts;
  std::vector<uint16_t> defaultRoots;
  bool continues = false;
  for (size_t i = 0; i < tf.pieces.size(); ++i) {
    const Piece& piece = tf.pieces[i];
    // An answer line therefore never has a capacity to name in its piece settings.
    if (piece.nextCapacity != piece.next.size()) return std::nullopt;
    if (!continues) {
      starts.push_back(i);
      defaultRoots.push_back(static_cast<uint16_t>(i));
    }
    if (piece.next.empty()) {
      continues = false;
    } else if (piece.next.size() == 1 && piece.next[0] == i + 1) {
      continues = true;
    } else {
      return std::nullopt;
    }
  }
  // Still continuing after the loop means that the last piece leads to one past the end. The named
  // form then reports it through nameOf.
  if (continues || tf.pieces.empty()) return std::nullopt;
  // The starting pieces must be exactly the first pieces of the lines, in that order, as an answer
  // line has no place to say otherwise.
  if (tf.roots != defaultRoots || tf.rootCapacity != tf.roots.size()) return std::nullopt;
  return starts;
}

// The value most often found; on a tie the fallback, else the first found.
template <class T>
T mostCommon(const std::vector<T>& values, T fallback) {
  // Starting from the fallback's own count and asking for strictly more settles ties: for 3, 5, 5,
  // 3 with fallback 0, 3 wins with two and 5 does not displace it. An empty list gives the
  // fallback. Each value is counted over the whole list, so the time grows with the square of its
  // length.
  T best = fallback;
  auto bestCount = std::count(values.begin(), values.end(), fallback);
  for (const T& v : values) {
    auto n = std::count(values.begin(), values.end(), v);
    if (n > bestCount) {
      best = v;
      bestCount = n;
    }
  }
  return best;
}

// The starting pieces the parser assumes when none are named.
std::vector<uint16_t> unledPieces(const TransformQuestion& tf) {
  // Marks each piece another one leads to and returns the unmarked ones in rising order. Pieces
  // that lead to each other in a ring are all marked, so a ring alone yields no start.
  std::vector<bool> led(tf.pieces.size(), false);
  for (const Piece& piece : tf.pieces)
    for (uint16_t next : piece.next)
      if (next < led.size()) led[next] = true;
  std::vector<uint16_t> roots;
  for (size_t i = 0; i < led.size(); ++i)
    if (!led[i]) roots.push_back(static_cast<uint16_t>(i));
  return roots;
}

// Holds the position in the walk as state: the page for decoding bytes, the place for error
// messages, and the settings of the current exercise that its questions are compared with. The
// text gathers in one stream without being cleared, so a writer serves one book.
class SourceWriter {
 public:
  std::string run(const Book& book) {
    // Must come before the walk, as titles are decoded with this page from the first heading on.
    page_ = book.codePage;
    node(book.root, 1);
    return out_.str();
  }

 private:
  std::string text(const std::string& bytes, const std::u32string& specials = U"") {
    return sourceText(bytes, *page_, specials, false, where_);
  }
  std::string answerText(const std::string& bytes, const std::u32string& specials) {
    return sourceText(bytes, *page_, specials, true, where_);
  }

  void line(const std::string& s) { out_ << s << "\n"; }
  // A comment runs to the end of its line, so a line break in one starts
  // another.
  void comments(const std::vector<std::string>& texts, const char* indent) {
    for (const std::string& text : texts) {
      size_t start = 0;
      // The "<=" lets an empty comment, and the empty rest after a final line break, still give a
      // line: "a\n" is written as two comment lines, the second without text.
      while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        line(std::string(indent) + "// " + text.substr(start, end - start));
        start = end + 1;
      }
    }
  }
  void setting(const char* name, const std::string& value, const char* indent = "") {
    line(std::string(indent) + name + ": " + value);
  }

  void node(const Node& n, int level) {
    std::string title = n.title.value_or("");
    // Set before the title is escaped, so an error in the title itself can already name its
    // heading.
    where_ = "the heading \"" + page_->toUtf8(title) + "\"";
    std::string heading(static_cast<size_t>(level), '#');
    if (n.exercise) {
      heading += std::string(" ") + exerciseKindName(n.exercise->kind) + ":";
      if (!title.empty()) heading += " " + text(title);
    } else if (!title.empty()) {
      // An exercise heading is a kind followed by a colon, so a section titled "Gap Fill: verbs"
      // would look like one; its colon is escaped. The title of an exercise stands after that
      // colon and needs no such care.
      heading += " " + text(title, U":");
    }
    if (level > 1) line("");
    comments(n.comments, "");
    line(heading);
    // A book beyond 437 keeps its page in the root's words, so its root
    // has no info of its own.
    if (level == 1 && page_ != &codec::cp437()) setting("code page", std::string(page_->name()));
    if (!n.exercise && n.kind != 1) setting("kind", std::to_string(n.kind));
    if (n.info1 || n.info2 || n.info3)
      setting("info", std::to_string(n.info1) + " " + std::to_string(n.info2) + " " + std::to_string(n.info3));
    // A missing title and an empty one give the same heading, and this line keeps them apart.
    if (!n.title) setting("null title", "yes");
    if (n.exercise) exercise(*n.exercise, title);
    for (const Node& child : n.children) node(child, level + 1);
  }

  void exercise(const Exercise& ex, const std::string& heading) {
    if (!ex.instructions.empty()) setting("instructions", text(ex.instructions));
    if (!ex.example.empty()) setting("example", text(ex.example));
    if (ex.width != Exercise{}.width) setting("width", std::to_string(ex.width));
    // The title for the marks is taken to be the heading unless it is named.
    if (ex.title != heading) setting("marks title", text(ex.title));
    if (ex.exInfo != 0) setting("exercise info", std::to_string(ex.exInfo));
    // Has to run before the questions, which write only what differs from the values it stores.
    shared(ex);
    // Each question extends this copy; extending where_ itself would pile up ", question 1,
    // question 2".
    std::string exerciseWhere = where_;
    for (size_t i = 0; i < ex.questions.size(); ++i) {
      where_ = exerciseWhere + ", question " + std::to_string(i + 1);
      question(ex, ex.questions[i]);
    }
  }

  // Settings most questions share are given once, for the whole exercise;
  // the questions then name only where they differ.
  void shared(const Exercise& ex) {
    const QuestionLayout kind = unsaidLayout(ex.kind, ex.width, QuestionLayout{}.indent);
    // Replaces what the exercise before left behind, also when this one has no questions and
    // returns early.
    shared_ = kind;
    anyChars_ = 0;
    area_.clear();
    if (ex.questions.empty()) return;
    std::vector<QuestionLayout> layouts;
    for (const Question& q : ex.questions) layouts.push_back(q.layout);
    for (const auto& [name, field] : layoutFields()) {
      std::vector<uint16_t> values;
      for (const QuestionLayout& l : layouts) values.push_back(l.*field);
      // With a default of 0 and indents 4, 4 and 0, the exercise says 4 and the third question
      // says 0. On a tie the default wins and nothing is written here.
      shared_.*field = mostCommon(values, kind.*field);
      if (shared_.*field != kind.*field) setting(name, std::to_string(shared_.*field));
    }
    if (ex.kind != ExerciseKind::gapFill) return;
    std::vector<uint16_t> anyChars;
    std::vector<std::string> areas;
    for (const Question& q : ex.questions) {
      // Relies on a Gap Fill exercise holding gap fill bodies alone; std::get throws
      // std::bad_variant_access on another kind.
      const auto& gf = std::get<GapFillQuestion>(q.body);
      anyChars.push_back(gf.anyChars);
      // Counted by gap, not by question, as each gap names its own area where it differs.
      for (const Gap& gap : gf.gaps) areas.push_back(gap.area);
    }
    anyChars_ = mostCommon(anyChars, uint16_t{0});
    area_ = mostCommon(areas, std::string());
    if (!area_.empty()) setting("area", text(area_));
    if (anyChars_ != 0) setting("any characters", yesNo(anyChars_));
  }

  // Values other than 0 and 1 are kept as numbers, so that none is lost by calling it yes.
  static std::string yesNo(uint16_t value) { return value == 1 ? "yes" : value == 0 ? "no" : std::to_string(value); }

  // The layout settings an exercise may give all its questions. The wrap
  // width is left to each question: its default follows the indent.
  static std::vector<std::pair<const char*, uint16_t QuestionLayout::*>> layoutFields() {
    return {{"indent", &QuestionLayout::indent},
            {"min slot width", &QuestionLayout::minSlotWidth},
            {"max answer length", &QuestionLayout::maxAnswerLength},
            {"grow mask", &QuestionLayout::growMask},
            {"bookmarks", &QuestionLayout::bookmarkLimit},
            {"reserved word", &QuestionLayout::reservedWord}};
  }

  void question(const Exercise& ex, const Question& q) {
    line("");
    comments(q.comments, "");
    if (const auto* gf = std::get_if<GapFillQuestion>(&q.body)) gapFill(*gf);
    if (const auto* mc = std::get_if<MultiChoiceQuestion>(&q.body)) multiChoice(*mc);
    if (const auto* tf = std::get_if<TransformQuestion>(&q.body)) transform(*tf);
    // Follows the body because these indented settings belong to the question above them.
    layout(ex, q.layout);
  }

  void layout(const Exercise& ex, const QuestionLayout& l) {
    for (const auto& [name, field] : layoutFields())
      if (l.*field != shared_.*field) setting(name, std::to_string(l.*field), "  ");
    if (l.wrapWidth != unsaidLayout(ex.kind, ex.width, l.indent).wrapWidth)
      setting("wrap width", std::to_string(l.wrapWidth), "  ");
  }

  // Each "_" of the text is written as its gap, inline.
  void gapFill(const GapFillQuestion& gf) {
    size_t markers = 0;
    for (char c : gf.text) markers += c == '_';
    // Each blank takes the next gap by index below, so fewer gaps than blanks would read past the
    // end, and more would drop answers silently.
    if (markers != gf.gaps.size())
      throw InexpressibleError(where_ + " has " + std::to_string(markers) + " blanks but " +
                               std::to_string(gf.gaps.size()) + " gaps, which a source cannot write");
    std::string body;
    std::string piece;
    size_t gap = 0;
    for (char c : gf.text) {
      if (c != '_') {
        piece += c;
        continue;
      }
      // "I _ to _." with the gaps "go" and "school" becomes "I *go* to *school*.". The start
      // counts as guarded only while the body is empty, that is before the first gap.
      body += inlinePart(piece, body.empty(), false) + inlineGap(gf.gaps[gap++]);
      piece.clear();
    }
    body += inlinePart(piece, body.empty(), true);
    line("- " + body);
    if (gf.anyChars != anyChars_) setting("any characters", yesNo(gf.anyChars), "  ");
  }

  // A run of question text between gaps: the parser trims only the ends of
  // the whole text, so blanks next to a gap stay as they are.
  std::string inlinePart(const std::string& part, bool atStart, bool atEnd) {
    return escapeText(part, *page_, U"*", false, where_, atStart, atEnd);
  }

  std::string inlineGap(const Gap& gap) {
    if (gap.answers.empty()) throw InexpressibleError(where_ + " has a gap without answers");
    std::string out = "*";
    // These four would end the gap, part its answers, begin the area or begin the settings if they
    // stood plainly in an answer.
    for (size_t i = 0; i < gap.answers.size(); ++i) out += (i ? "/" : "") + answerText(gap.answers[i], U"*/#[");
    if (gap.maxLength != kDefaultGapMaxLength) out += " [max length " + std::to_string(gap.maxLength) + "]";
    // A bare "#" says that this gap has no area although the exercise gives one.
    if (gap.area != area_) out += gap.area.empty() ? " #" : " #" + text(gap.area, U"*");
    return out + "*";
  }

  void multiChoice(const MultiChoiceQuestion& mc) {
    // Otherwise no choice would get the "=" and the right answer would be lost. A question without
    // choices is refused here too, since no index is below 0.
    if (mc.correct >= mc.choices.size())
      throw InexpressibleError(where_ + " names choice " + std::to_string(mc.correct + 1) + " as correct, but it has " +
                               std::to_string(mc.choices.size()) + " choices");
    line("- " + text(mc.text));
    for (size_t i = 0; i < mc.choices.size(); ++i) {
      const Choice& choice = mc.choices[i];
      // The "#" is escaped because it opens the explanation, which then runs to the end of the
      // line.
      std::string entry = std::string("  ") + (i == mc.correct ? "= " : "~ ") + answerText(choice.text, U"#");
      if (!choice.explanation.empty()) entry += "  # " + text(choice.explanation);
      line(entry);
    }
    if (mc.listLimit != mc.choices.size() || mc.listDelta != kDefaultChoiceListDelta)
      setting("choice list", "limit " + std::to_string(mc.listLimit) + " delta " + std::to_string(mc.listDelta), "  ");
  }

  std::string wordings(const Piece& piece) {
    std::string out;
    for (size_t i = 0; i < piece.alternatives.size(); ++i)
      out += (i ? " / " : "") + answerText(piece.alternatives[i], U"/[|>");
    return out;
  }

  // Empty when nothing departs from the usual. Otherwise the score always comes first, even the
  // usual 1: score 1 in group 2 gives " [1 group 2]".
  std::string pieceSettings(const Piece& piece) {
    if (piece.score == 1 && piece.group == 0 && piece.nextCapacity == piece.next.size()) return "";
    std::string out = " [" + std::to_string(piece.score);
    if (piece.group != 0) out += " group " + std::to_string(piece.group);
    if (piece.nextCapacity != piece.next.size()) out += " capacity " + std::to_string(piece.nextCapacity);
    return out + "]";
  }

  void transform(const TransformQuestion& tf) {
    line("- " + text(tf.text));
    // The short form is used where it says everything; otherwise each piece gets a name and lists
    // those it leads to, as in "piece A: take / bring -> B, C".
    if (std::optional<std::vector<size_t>> starts = answerLineStarts(tf)) {
      for (size_t s = 0; s < starts->size(); ++s) {
        size_t end = s + 1 < starts->size() ? (*starts)[s + 1] : tf.pieces.size();
        std::string answer;
        for (size_t i = (*starts)[s]; i < end; ++i)
          answer += (answer.empty() ? "" : " | ") + wordings(tf.pieces[i]) + pieceSettings(tf.pieces[i]);
        setting("answer", answer, "  ");
      }
      return;
    }
    for (size_t i = 0; i < tf.pieces.size(); ++i) {
      const Piece& piece = tf.pieces[i];
      if (piece.alternatives.empty()) throw InexpressibleError(where_ + " has a piece without wordings");
      std::string entry = "  piece " + pieceName(i) + ": " + wordings(piece) + pieceSettings(piece);
      for (size_t k = 0; k < piece.next.size(); ++k) entry += (k ? ", " : " -> ") + nameOf(tf, piece.next[k]);
      line(entry);
    }
    // The order counts in this comparison, so the same starts in another order are written out. A
    // question with neither pieces nor starts gets "starts: none".
    if (tf.roots != unledPieces(tf) || tf.pieces.empty()) {
      std::string names;
      for (uint16_t root : tf.roots) names += (names.empty() ? "" : ", ") + nameOf(tf, root);
      setting("starts", names.empty() ? "none" : names, "  ");
    }
    if (tf.rootCapacity != tf.roots.size()) setting("start capacity", std::to_string(tf.rootCapacity), "  ");
  }

  // Checks the link before naming it, as pieceName would make up a name for a piece that does not
  // exist.
  std::string nameOf(const TransformQuestion& tf, uint16_t index) {
    if (index >= tf.pieces.size())
      throw InexpressibleError(where_ + " leads to piece " + std::to_string(index + 1) + ", but it has " +
                               std::to_string(tf.pieces.size()) + " pieces");
    return pieceName(index);
  }

  std::ostringstream out_;
  const codec::CodePage* page_ = &codec::cp437();
  std::string where_;
  // What the exercise being written gives all its questions.
  QuestionLayout shared_;
  uint16_t anyChars_ = 0;
  std::string area_;
};

// Works in two passes: the bytes become tokens, one for each byte, and then the tokens are joined.
// The second pass is needed because a backslash can be judged only once it is known how the
// character after it was written.
std::string escapeText(const std::string& bytes, const codec::CodePage& page, const std::u32string& specials,
                       bool answer, const std::string& what, bool guardStart, bool guardEnd) {
  // An empty answer needs a visible form, or it would vanish between its separators; other empty
  // text is simply left empty.
  if (bytes.empty()) return answer ? "\\{}" : "";
  const size_t first = bytes.find_first_not_of(' ');
  const size_t last = bytes.find_last_not_of(' ');
  std::vector<std::string> tokens;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    const char32_t cp = page.toUnicode(b);
    // The byte must come back from its Unicode character unchanged, or reading the source again
    // would give another book.
    if (b == 0 || page.exactByteOf(cp) != b)
      throw InexpressibleError(what + " holds the byte " + byteName(b) + ", which a book source cannot write");
    const bool leading = first == std::string::npos || i < first;
    const bool trailing = first == std::string::npos || i > last;
    // " a b " guarded at both ends becomes "\{20}a b\{20}"; the blank inside stays. In a text of
    // blanks alone each one counts as both leading and trailing.
    if (b == ' ' && ((guardStart && leading) || (guardEnd && trailing))) {
      tokens.push_back("\\{20}");
    } else if (cp == U'\\') {
      tokens.push_back("\\");
    } else if (contains(specials, cp)) {
      tokens.push_back("\\" + utf8(cp));
    } else if (answer && !codec::plainFormOf(cp).empty()) {
      // Written plainly, an answer would be read as the plain form learners type.
      char number[16];
      std::snprintf(number, sizeof number, "\\{%X}", static_cast<unsigned>(cp));
      tokens.push_back(number);
    } else {
      tokens.push_back(utf8(cp));
    }
  }
  std::string out;
  for (size_t i = 0; i < tokens.size(); ++i) {
    out += tokens[i];
    bool lone = tokens[i] == "\\";
    // "C:\dir" stays as it is, since "d" is not escapable, while a backslash before an escaped "*"
    // gives "\\\*": the doubled backslash, then the escape. Testing the first byte of the next
    // token is enough, as the escapable characters are all ASCII.
    if (lone && (i + 1 == tokens.size() || contains(kEscapable, static_cast<unsigned char>(tokens[i + 1][0])) ||
                 tokens[i + 1][0] == '{'))
      out += "\\";
  }
  return out;
}

}  // namespace

std::string sourceText(const std::string& bytes, const codec::CodePage& page, const std::u32string& specials,
                       bool answer, const std::string& what) {
  // Text that stands on its own is trimmed at both ends, so both are guarded, unlike the pieces
  // between gaps.
  return escapeText(bytes, page, specials, answer, what, true, true);
}

std::string pieceName(size_t index) {
  // Index 0 is "A", 25 is "Z" and 26 is "P27". The numbered names cannot clash with the letter "P"
  // of index 15, since they always carry digits.
  if (index < 26) return std::string(1, static_cast<char>('A' + index));
  return "P" + std::to_string(index + 1);
}

// A fresh writer for each call, so no text or settings carry over from one book to the next.
std::string writeBookSource(const Book& book) { return SourceWriter().run(book); }

}  // namespace booksource
