/*
 * Checks finished nodes one at a time against what a book can store and the player can show,
 * adding errors and warnings to the caller's list and leaving the tree as it is. A node leads to
 * its exercise and that to its questions; each question passes through its layout and shown length
 * to the rules of its own type. The checks in learnerExperience come last and are skipped when
 * those rules found an error, so they can rely on matching counts and sound links. The root's info
 * words are checked apart, because that needs the book's code page.
 */
#include "booksource/book_validator.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "book/book_code_page.h"
#include "booksource/book_limits.h"
#include "booksource/gap_typing.h"
#include "booksource/piece_order.h"
#include "booksource/stored_parts.h"
#include "booksource/transform_checks.h"
#include "codec/plain_forms.h"
#include "exercise/transform.h"

namespace booksource {
namespace {

// 65,504 characters, the same bound as kLongestText. One text of the source cannot pass it, but
// texts put together or widened by their blanks can.
constexpr size_t kTextBufferLimit = 0xFFE0;  // the largest text buffer
constexpr size_t kWordingLimit = 127;        // what a typed transformation is compared on
constexpr size_t kHeaderExtra = 2 + 9;       // the paragraph break and "Example: "
constexpr size_t kScreenWidth = 77;          // the window adds a frame and a scroll bar

// What the learner can type into a gap that takes any character.
bool typeableInAnyGap(char c) {
  // Without the cast, letters of the upper half would be negative where char is signed and fail
  // the first test: é is 0x82 in code page 437, which has to count as 130.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte != 0x7F && c != '\\';
}

std::string number(size_t n) { return std::to_string(n); }

size_t blanksIn(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '_')); }

// One validator lives for one node, so `reported_` joins repeated errors within an exercise, not
// across exercises.
class Validator {
 public:
  Validator(const codec::CodePage& page, Diagnostics& errors) : page_(page), errors_(errors) {}

  void node(const Node& n) {
    // Texts are in the book's code page, one byte to a character, so size() counts characters here
    // and in the checks below.
    if (n.title && n.title->size() > kTitleLimit)
      error(n.pos, "the title is " + number(n.title->size()) + " characters long; a title has at most 254");
    if (n.exercise) exercise(n, *n.exercise);
  }

 private:
  void error(SourcePos pos, std::string message) { addError(errors_, pos, std::move(message)); }
  void warning(SourcePos pos, std::string message) { addWarning(errors_, pos, std::move(message)); }

  std::string quoted(const std::string& text) const {
    // The text is cut before it is converted, since cutting UTF-8 could split a character. Up to
    // 24 characters are shown whole; 30 become the first 21 and "...".
    return "\"" + page_.toUtf8(text.size() > 24 ? text.substr(0, 21) + "..." : text) + "\"";
  }

  // A character the learner's typing turns into another (` into ').
  bool hasPlainForm(char c) const { return !codec::plainFormOf(page_.toUnicode(static_cast<uint8_t>(c))).empty(); }

  void exercise(const Node& n, const Exercise& ex) {
    if (ex.questions.empty()) error(n.pos, "the exercise has no questions, so the learner would open an empty window");
    if (ex.questions.size() > kMaxQuestions)
      error(ex.questions[kMaxQuestions].pos,
            "an exercise holds at most " + number(kMaxQuestions) + " questions; this question is one too many");
    if (ex.width > kScreenWidth)
      warning(ex.widthPos.line ? ex.widthPos : n.pos, "a width of " + number(ex.width) +
                                                          " makes the exercise window wider than an 80-column screen;"
                                                          " 77 is the most that fits");
    if (ex.title.size() > kTitleLimit)
      error(n.pos, "the marks title is " + number(ex.title.size()) + " characters long; a title has at most 254");
    // The instructions and the example share one buffer, and the 11 extra characters are counted
    // even when a text is empty. Instructions of 65,000 and an example of 500 make 65,511, which
    // is over 65,504 though each would fit alone.
    size_t header = ex.instructions.size() + ex.example.size() + kHeaderExtra;
    if (header > kTextBufferLimit)
      error(n.pos, "the instructions and the example are too long together: " + number(header) +
                       " characters, at most " + number(kTextBufferLimit));
    storedSize(n, ex);
    for (const Question& q : ex.questions) question(ex, q);
  }

  // The book stores one exercise as one block of numbered objects.
  void storedSize(const Node& n, const Exercise& ex) {
    std::size_t parts = kExerciseObjects;
    std::size_t firstOver = 0;
    // The loop runs on past the limit, so that the message can give the full number of parts.
    for (std::size_t i = 0; i < ex.questions.size(); ++i) {
      parts += storedParts(ex.questions[i]);
      if (parts > kMaxBlockObjects && firstOver == 0) firstOver = i;
    }
    if (parts <= kMaxBlockObjects) return;
    error(n.pos, "the exercise is too large to store: its " + plural(ex.questions.size(), "question") +
                     ", with their gaps, choices and pieces, make " + number(parts) +
                     " stored parts, and an exercise holds at most " + number(kMaxBlockObjects) +
                     "; split it before question " + number(firstOver + 1) + " (line " +
                     number(ex.questions[firstOver].pos.line) + ")");
  }

  void question(const Exercise& ex, const Question& q) {
    // All three bodies have a `text`, so one visitor serves them; a new body type needs one too.
    const std::string& text = std::visit([](const auto& body) -> const std::string& { return body.text; }, q.body);
    size_t slots = blanksIn(text);
    layout(ex, q, slots);
    // Each _ gives way to a slot of the minimum width and 4 characters more. A text of 50
    // characters with 2 blanks and a width of 8 counts 50 - 2 + 2 * 12 = 72.
    size_t shown = text.size() - slots + slots * (q.layout.minSlotWidth + 4u);
    if (shown > kTextBufferLimit)
      error(q.pos, "the question is too long: " + number(shown) + " characters with its blanks, at most " +
                       number(kTextBufferLimit));
    // Counted from here, so an error in the layout or the shown length does not hold back the
    // learner's checks, while one from the question's own type does.
    const size_t errorsBefore = errors_.errorCount();
    if (const auto* gapFill = std::get_if<GapFillQuestion>(&q.body)) this->gapFill(q, *gapFill);
    if (const auto* multiChoice = std::get_if<MultiChoiceQuestion>(&q.body)) this->multiChoice(q, *multiChoice);
    if (const auto* transform = std::get_if<TransformQuestion>(&q.body)) this->transform(q, *transform);
    if (!q.faulty && errors_.errorCount() == errorsBefore) learnerExperience(q);
  }

  // What a learner would meet in a question that is well formed.
  void learnerExperience(const Question& q) {
    // The counts of blanks and gaps agree by now, so having no gaps means that the text has no _
    // either.
    if (const auto* gf = std::get_if<GapFillQuestion>(&q.body); gf && gf->gaps.empty())
      warning(q.pos, "the question has no gap, so the learner has nothing to fill in: mark one with *answer* or _");
    if (const auto* mc = std::get_if<MultiChoiceQuestion>(&q.body); mc && mc->choices.size() == 1)
      warning(mc->choices.front().pos,
              "the question has only one choice, so the learner has nothing to choose from:"
              " add wrong choices with ~");
    // Gets only questions whose links and starting pieces are in range and whose pieces make no
    // circle, as transform() would have reported those.
    if (const auto* tf = std::get_if<TransformQuestion>(&q.body)) checkTransformMarking(q, *tf, page_, errors_);
  }

  // Reported where the setting is given; each once for all the questions
  // it applies to.
  void layout(const Exercise& ex, const Question& q, size_t blanks) {
    const QuestionLayout& l = q.layout;
    const LayoutPlaces& at = q.places;
    if (l.indent >= ex.width)
      once(at.indent, "an indent of " + number(l.indent) + " leaves no room in a width of " + number(ex.width));
    if (l.minSlotWidth < 2 || l.minSlotWidth > 80) once(at.minSlotWidth, "min slot width must be from 2 to 80");
    if (l.maxAnswerLength < 1 || l.maxAnswerLength > kSlotLimit)
      once(at.maxAnswerLength, "max answer length must be from 1 to 255");
    if (l.wrapWidth < 1) once(at.wrapWidth, "wrap width must be at least 1");
    // A power of two less 1 has all its low bits set and shares none with the number after it: 255
    // & 256 is 0, but 100 & 101 is 100. Both 0 and 65535 would pass that test, so they are shut
    // out separately.
    bool powerOfTwoLess1 = l.growMask != 0 && ((l.growMask + 1u) & l.growMask) == 0 && l.growMask <= 0x7FFF;
    if (!powerOfTwoLess1) once(at.growMask, "grow mask must be a power of two minus 1, from 1 to 32767");
    if (blanks > 0 && l.bookmarkLimit == 0)
      once(at.bookmarkLimit, "bookmarks must be at least 1 in a question with blanks");
  }

  // Questions that take a setting from their exercise share its position, so 20 of them with the
  // same wrong indent give one error. The message is part of the key, so different faults at one
  // position are all reported. The set holds its own copy, which leaves the message free to be
  // moved.
  void once(SourcePos pos, std::string message) {
    if (reported_.insert({pos.line, pos.column, message}).second) error(pos, std::move(message));
  }

  void exactlyOneBlank(const Question& q, const std::string& text, const char* kind) {
    size_t blanks = blanksIn(text);
    if (blanks != 1)
      error(q.pos,
            std::string("a ") + kind + " question needs exactly one blank _ (this one has " + number(blanks) + ")");
  }

  void stringLength(SourcePos pos, const std::string& text, const char* what) {
    if (text.size() > kTextBufferLimit)
      error(pos, std::string("the ") + what + " is " + number(text.size()) + " characters long, at most " +
                     number(kTextBufferLimit));
  }

  void gapFill(const Question& q, const GapFillQuestion& gf) {
    // Blanks and gaps are matched by count alone; too many of either is an error.
    size_t blanks = blanksIn(gf.text);
    if (blanks != gf.gaps.size())
      error(q.pos, "the question has " + plural(blanks, "blank") + " but " + plural(gf.gaps.size(), "gap") +
                       ": every bare _ needs an \"=\" line with its answers");
    for (const Gap& gap : gf.gaps) {
      if (gap.answers.empty()) error(gap.pos, "a gap needs at least one accepted answer");
      if (gap.answers.size() > kSetMemberLimit)
        error(gap.pos, "a gap has at most 50 answers; this one has " + number(gap.answers.size()));
      stringLength(gap.pos, gap.area, "area");
      for (const std::string& answer : gap.answers) {
        // An answer too long to store gets only the error below. One that merely reaches the gap's
        // own max length can get a typing warning as well as its error.
        if (answer.size() <= kGapAnswerLimit) typing(q, gf, gap, answer);
        if (answer.size() > kGapAnswerLimit) {
          error(gap.pos, "the answer " + quoted(answer) + " is " + number(answer.size()) +
                             " characters long; a gap's answer has at most 64");
        } else if (answer.size() >= gap.maxLength) {
          // The max length is one more than the longest answer that fits: the default 65 lets 64
          // characters through, and 10 lets through 9.
          error(gap.pos, "the answer " + quoted(answer) + " is " + number(answer.size()) +
                             " characters long; the gap's max length " + number(gap.maxLength) + " needs it shorter");
        }
      }
    }
  }

  // What keeps the learner from typing an answer into the gap, or from ever
  // having it marked right: one warning for each answer, the first reason.
  void typing(const Question& q, const GapFillQuestion& gf, const Gap& gap, const std::string& answer) {
    // The order of the tests decides which reason is given: first what stops the typing, then what
    // spoils the comparison of an answer that can be typed.
    if (answer.size() > q.layout.maxAnswerLength) {
      warning(gap.pos, "the answer " + quoted(answer) + " cannot be typed: it is longer than the max answer length " +
                           number(q.layout.maxAnswerLength));
    } else if (gf.anyChars == 0 && !takesOnlyLetters(answer, page_)) {
      warning(gap.pos, "the answer " + quoted(answer) +
                           " cannot be typed: without \"any characters: yes\""
                           " a gap takes only letters and '");
    } else if (std::any_of(answer.begin(), answer.end(), [](char c) { return !typeableInAnyGap(c); })) {
      warning(gap.pos, "the answer " + quoted(answer) +
                           " cannot be typed: a gap takes no backslash and no control"
                           " characters");
    } else if (auto mark = std::find_if(answer.begin(), answer.end(), [this](char c) { return hasPlainForm(c); });
               mark != answer.end()) {
      // `mark` is declared in the condition and still in scope here; it is the first such
      // character, and the message names no others.
      const char32_t cp = page_.toUnicode(static_cast<uint8_t>(*mark));
      warning(gap.pos, "the answer " + quoted(answer) + " is never right: learners type " +
                           page_.toUtf8(std::string(1, *mark)) + " as " + std::string(codec::plainFormOf(cp)));
    } else if (std::string tidied = tidiedGapAnswer(answer); tidied != answer) {
      // Learners' input is compared in its tidied form, so an answer that tidying changes cannot
      // be equal to it.
      warning(gap.pos, "the answer " + quoted(answer) +
                           " is never right: the learner's spacing is tidied before it is"
                           " compared, which gives " +
                           quoted(tidied) + "; write the answer so");
    }
  }

  void multiChoice(const Question& q, const MultiChoiceQuestion& mc) {
    exactlyOneBlank(q, mc.text, "Multi Choice");
    if (mc.choices.size() > kChoiceLimit)
      error(q.pos, "a question has at most 26 choices (A to Z); this one has " + number(mc.choices.size()));
    // `correct` counts from 0 and the message from 1: with 4 choices, 3 is the last valid value,
    // and 4 is reported as choice 5. An empty list is passed over here.
    if (!mc.choices.empty() && mc.correct >= mc.choices.size())
      error(q.pos, "the correct choice " + number(mc.correct + 1u) + " is not one of the " + number(mc.choices.size()) +
                       " choices");
    // The list starts with room for `listLimit` and grows by `listDelta`. The defaults, 0 and 4,
    // therefore hold any number, and only a list that cannot grow must have room for all its
    // choices from the start.
    if (mc.listLimit < mc.choices.size() && mc.listDelta <= 0)
      error(q.pos, "the choice list has room for " + number(mc.listLimit) + " and cannot grow, but holds " +
                       plural(mc.choices.size(), "choice"));
    for (const Choice& choice : mc.choices) {
      if (choice.text.size() > q.layout.maxAnswerLength)
        error(choice.pos, "the choice " + quoted(choice.text) + " is " + number(choice.text.size()) +
                              " characters long, more than the max answer length " + number(q.layout.maxAnswerLength));
      stringLength(choice.pos, choice.explanation, "explanation");
    }
  }

  void transform(const Question& q, const TransformQuestion& tf) {
    exactlyOneBlank(q, tf.text, "Transform");
    if (tf.pieces.size() > kMaxPieces) {
      error(tf.pieces[kMaxPieces].pos,
            "a question holds at most " + number(kMaxPieces) + " pieces; this piece is one too many");
      // Stops here, so that a list that is too long gives this one error and not more for its
      // single pieces.
      return;
    }
    // findCircle and longestPath use the links as indices without testing them, so a single link
    // out of range must keep both from running. The loop still goes on, so that every bad link is
    // reported.
    bool linksValid = true;
    for (const Piece& piece : tf.pieces) {
      pieceContents(piece);
      for (uint16_t next : piece.next) {
        if (next >= tf.pieces.size()) {
          error(piece.pos, "piece " + piece.name + " leads to piece " + number(next + 1u) + ", but the question has " +
                               plural(tf.pieces.size(), "piece"));
          linksValid = false;
        }
      }
      if (piece.nextCapacity < piece.next.size())
        error(piece.pos, "piece " + piece.name + " has room for " + number(piece.nextCapacity) +
                             " following pieces, but " + number(piece.next.size()) + " follow it");
    }
    for (uint16_t root : tf.roots)
      if (root >= tf.pieces.size())
        error(q.pos, "the answer starts with piece " + number(root + 1u) + ", but the question has " +
                         plural(tf.pieces.size(), "piece"));
    if (tf.rootCapacity < tf.roots.size())
      error(q.pos, "the start capacity " + number(tf.rootCapacity) + " is less than the " + number(tf.roots.size()) +
                       " starting pieces");
    // findCircle reports the circle itself. The longest path is measured only after it, since in a
    // circle there would be no longest one.
    if (!linksValid || findCircle(tf)) return;
    if (size_t longest = longestPath(tf); longest > static_cast<size_t>(Transform::maxPathLength))
      error(q.pos, "an answer is at most " + number(Transform::maxPathLength) + " pieces long; this one has " +
                       number(longest) + " in a row");
  }

  // The most pieces an answer passes through, counted without recursion.
  static size_t longestPath(const TransformQuestion& tf) {
    std::vector<size_t> longest(tf.pieces.size(), 0);
    std::vector<size_t> order = piecesInOrder(tf);
    size_t most = 0;
    // Going backwards needs an order in which each piece stands before those it leads to, so that
    // longest[next] is settled when it is read. With 1 -> 2 -> 3 and 1 -> 3, piece 3 gets 1, piece
    // 2 gets 2 and piece 1 gets 3. Links must be in range and free of circles.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      size_t below = 0;
      for (uint16_t next : tf.pieces[*it].next) below = std::max(below, longest[next]);
      longest[*it] = below + 1;
      most = std::max(most, longest[*it]);
    }
    return most;
  }

  void pieceContents(const Piece& piece) {
    if (piece.alternatives.empty()) error(piece.pos, "a piece needs at least one wording");
    if (piece.alternatives.size() > kSetMemberLimit)
      error(piece.pos, "a piece has at most 50 wordings; this one has " + number(piece.alternatives.size()));
    for (const std::string& wording : piece.alternatives)
      if (wording.size() > kWordingLimit)
        error(piece.pos, "the wording " + quoted(wording) + " is " + number(wording.size()) +
                             " characters long; a wording has at most 127");
  }

  // Depth-first search with an explicit stack, so that no graph can exhaust
  // the program's own stack. True when there is a circle.
  bool findCircle(const TransformQuestion& tf) {
    // An open piece lies on the path being followed; a done one has been left with no circle below
    // it. Meeting an open piece closes a circle, while meeting a done one only means that two ways
    // lead to the same piece, which is allowed.
    enum class Mark { unseen, open, done };
    std::vector<Mark> marks(tf.pieces.size(), Mark::unseen);
    // Every piece is tried as a start, so a circle that no starting piece leads to is found as
    // well.
    for (size_t start = 0; start < tf.pieces.size(); ++start) {
      if (marks[start] != Mark::unseen) continue;
      std::vector<std::pair<size_t, size_t>> path{{start, 0}};  // piece, next successor to follow
      marks[start] = Mark::open;
      while (!path.empty()) {
        auto& [piece, nextIndex] = path.back();
        if (nextIndex == tf.pieces[piece].next.size()) {
          marks[piece] = Mark::done;
          path.pop_back();
          continue;
        }
        // The index moves on before the push below: push_back may move the vector's elements,
        // after which `piece` and `nextIndex` refer to nothing.
        size_t next = tf.pieces[piece].next[nextIndex++];
        if (marks[next] == Mark::open) {
          reportCircle(tf, path, next);
          return true;
        }
        if (marks[next] == Mark::unseen) {
          marks[next] = Mark::open;
          path.push_back({next, 0});
        }
      }
    }
    return false;
  }

  // The path may run for a while before it enters the circle, so the steps before `back` are left
  // out. A path a, b, c whose last piece leads to b is shown as "b -> c -> b".
  void reportCircle(const TransformQuestion& tf, const std::vector<std::pair<size_t, size_t>>& path, size_t back) {
    std::string circle;
    bool inCircle = false;
    for (const auto& step : path) {
      inCircle = inCircle || step.first == back;
      if (inCircle) circle += tf.pieces[step.first].name + " -> ";
    }
    error(tf.pieces[back].pos, "the pieces lead round in a circle: " + circle + tf.pieces[back].name);
  }

  const codec::CodePage& page_;
  Diagnostics& errors_;
  std::set<std::tuple<int, int, std::string>> reported_;
};

}  // namespace

void validateRootWords(const Book& book, Diagnostics& errors) {
  const Node& root = book.root;
  if (root.infoPos.line == 0) return;
  // Read back, such words would be taken for the book's page and cleared, so the values given
  // would be lost.
  if (holdsCodePageSignature(root.info1, root.info2)) {
    addError(errors, root.infoPos,
             "info " + number(root.info1) + " " + number(root.info2) +
                 " marks a book's code page; name the page with \"code page\" instead");
  } else if (book.codePage != &codec::cp437()) {
    // Any page but 437 is stored in these same words, so the book cannot keep both.
    addError(errors, root.infoPos,
             "a book in code page " + std::string(book.codePage->name()) +
                 " keeps its page in the words \"info\" sets: leave out the book's info");
  }
}

// Looks at this node alone and not at its children, so the caller has to pass each node of the
// tree.
void validateNode(const Node& node, const codec::CodePage& page, Diagnostics& errors) {
  Validator(page, errors).node(node);
}

}  // namespace booksource
