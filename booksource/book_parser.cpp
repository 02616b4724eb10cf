/*
 * Turns the lines of a source into the tree in one pass, reporting errors to a shared list and
 * reading on after them. A text may run over several lines, so the line that opens one is held
 * pending and takes effect only when a blank line, a line of another kind or the end closes it. A
 * question is likewise collected as a draft and built when the next question or heading starts,
 * which is also when a finished node goes to the callback. The order matters: pending text is
 * finished before the question, and the question before its node, since each is written into the
 * next.
 */
#include "booksource/book_parser.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "booksource/book_limits.h"
#include "booksource/inline_syntax.h"
#include "booksource/question_draft.h"
#include "booksource/setting_reader.h"
#include "booksource/source_lines.h"

namespace booksource {
namespace {

// What a heading line is read as. No kind means a section or the book's title; `misspelled` is
// filled only when the kind was guessed, and heading() warns on that alone.
struct HeadingTitle {
  std::optional<ExerciseKind> kind;
  SourceText title;
  std::string misspelled;  // the kind as written, when it is not quite a kind
  std::string meant;       // the kind it comes nearest
};

// The number of letters to add, drop or change to turn one word into the other.
size_t editDistance(const std::string& a, const std::string& b) {
  // One row of the edit distance table is enough: before round i, row[j] is the distance from the
  // first i - 1 letters of `a` to the first j of `b`. `diagonal` saves the old value to the left,
  // which the round has already overwritten. From "gap fil" to "gap fill" the result is 1.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

struct KindName {
  const char* name;                  // as compared: lower case, single blanks
  std::optional<ExerciseKind> kind;  // none for a section
};

constexpr KindName kKindNames[] = {
    {"gap fill", ExerciseKind::gapFill},
    {"multi choice", ExerciseKind::multiChoice},
    {"transform", ExerciseKind::transform},
    {"section", std::nullopt},
};

// Only a prefix that is a kind, or near one, is taken off: "Verbs: Past" stays whole as a
// section's title. "Section: Transform: Verbs" gives the title "Transform: Verbs", since the first
// colon alone is looked at.
HeadingTitle readHeading(const SourceText& content) {
  size_t colon = findSpecial(content, U':');
  if (colon == std::string::npos) return {std::nullopt, content, {}, {}};
  std::string prefix = normalizedName(slice(content, 0, colon));
  SourceText rest = trimmed(slice(content, colon + 1, content.size()));
  for (const KindName& k : kKindNames)
    if (prefix == k.name) return {k.kind, rest, {}, {}};
  // A slip of the keyboard ("Gap Fil:", "Multiple Choice:") is read as the
  // kind it comes nearest, and said to be one.
  for (const KindName& k : kKindNames) {
    std::string name = k.name;
    // A quarter of the name may differ: 2 letters for "gap fill", 3 for "multi choice". "multiple
    // choice" is exactly 3 away and so is accepted. Sections have no kind and are never guessed.
    if (k.kind && editDistance(prefix, name) <= std::max<size_t>(1, name.size() / 4))
      return {k.kind, rest, toUtf8(trimmed(slice(content, 0, colon))), exerciseKindName(*k.kind)};
  }
  return {std::nullopt, content, {}, {}};
}

// A line whose text may go on over the following lines.
struct PendingText {
  SourceLine line;
  SourceText content;
  bool cut = false;  // grew past the longest text a book holds
};

class Parser {
 public:
  // All four are kept by reference and must outlive run().
  Parser(Diagnostics& errors, BookCounts& counts, const TextEncoder& encoder, const NodeFinished& finished)
      : errors_(errors), counts_(counts), encoder_(encoder), finished_(finished) {}

  // The page a "code page" setting names, once the source is read.
  const codec::CodePage* namedPage() const { return namedPage_; }

  Book run(SourceLineReader& lines) {
    bool empty = true;
    SourceLine line;
    while (lines.next(line)) {
      empty = empty && (line.type == LineType::blank || line.type == LineType::comment);
      handle(line);
    }
    finishPending();
    finishNode();
    // Any heading sets haveRoot_, even one that comes before a title and gets its own error, so a
    // missing title is reported once.
    if (!haveRoot_)
      error({1, 1}, std::string(empty ? "the book is empty" : "the book has no title") +
                        ": it starts with its title, a line such as \"# English Grammar\"");
    // The book is moved out while stack_ still points at its old place, so a parser reads one
    // source only.
    return std::move(book_);
  }

 private:
  void error(SourcePos pos, std::string message) { addError(errors_, pos, std::move(message)); }

  void handle(const SourceLine& line) {
    switch (line.type) {
      // A comment leaves the pending text open, so a text can go on below it.
      case LineType::comment:
        return;
      case LineType::blank:
        finishPending();
        return;
      case LineType::text:
        continueText(line);
        return;
      default:
        break;
    }
    // The open text is closed before the new line acts, because it still belongs to the question
    // or heading that this line may replace.
    finishPending();
    switch (line.type) {
      case LineType::heading:
        heading(line);
        break;
      case LineType::question:
        startQuestion(line);
        break;
      case LineType::correct:
      case LineType::wrong:
        choiceOrGap(line);
        break;
      case LineType::setting:
        setting(line);
        break;
      case LineType::piece:
        pieceLine(line);
        break;
      default:
        break;
    }
  }

  // ---- texts over several lines

  void continueText(const SourceLine& line) {
    if (!pending_) {
      error(line.pos, "this text belongs to nothing: start a question with \"- \", or join it to the line above");
      return;
    }
    // Joined lines longer than any text of a book are cut there, so that
    // no text grows beyond it.
    if (pending_->content.size() + 1 + line.content.size() > kLongestText) {
      // `cut` keeps this to one error for a text, however many lines are left out.
      if (!pending_->cut)
        error(line.pos, "this text is longer than any text a book holds (" + std::to_string(kLongestText) +
                            " characters): the rest of it is left out");
      pending_->cut = true;
      return;
    }
    pending_->content.push_back({U' ', line.pos, false});
    pending_->content.insert(pending_->content.end(), line.content.begin(), line.content.end());
  }

  // Overwrites whatever is pending; handle() has already finished that before any line gets here.
  void expectText(const SourceLine& line) { pending_ = PendingText{line, line.content}; }

  // question_ is used without a test because question, choice, gap and piece lines call expectText
  // only while a question is open, and a question is closed only after its pending text.
  void finishPending() {
    if (!pending_) return;
    PendingText done = std::move(*pending_);
    pending_.reset();
    const SourceLine& line = done.line;
    const SourceText& text = done.content;
    switch (line.type) {
      case LineType::question:
        question_->text = text;
        break;
      case LineType::correct:
      case LineType::wrong:
        finishChoiceOrGap(line, text);
        break;
      case LineType::piece:
        question_->pieces.push_back({parseNamedPiece(line.name, text, line.namePos, errors_), std::nullopt});
        break;
      case LineType::setting:
        finishTextSetting(line, text, settingScope(), errors_);
        break;
      default:
        break;
    }
  }

  // ---- the tree of headings

  Node makeNode(const SourceLine& line, const HeadingTitle& heading) {
    Node node;
    node.pos = line.pos;
    node.title = encoder_.text(heading.title, errors_);
    if (heading.kind) {
      node.kind = 0;
      Exercise exercise;
      exercise.kind = *heading.kind;
      exercise.title = *node.title;
      node.exercise = std::move(exercise);
    }
    return node;
  }

  // The latest heading is done with once the next one starts.
  void finishNode() {
    // The last question must be in the exercise before its questions are counted and the node is
    // handed over.
    finishQuestion();
    if (current_ == nullptr) return;
    if (current_->exercise) counts_.questions += current_->exercise->questions.size();
    if (finished_) finished_(*current_, errors_);
    current_ = nullptr;
  }

  // Every entry is a row of the player's contents, the book's title too.
  void countEntry(const SourceLine& line) {
    // Testing for equality reports only the first heading over the limit, not each one after it.
    if (++entries_ == kMaxEntries + 1)
      error(line.pos, "a book holds at most " + std::to_string(kMaxEntries) +
                          " sections and exercises; this heading is one too many");
  }

  void heading(const SourceLine& line) {
    finishNode();
    // The defaults are reset only now, as finishNode has just built the previous heading's last
    // question with them.
    nodeSettings_.clear();
    defaults_ = ExerciseDefaults{};
    HeadingTitle title = readHeading(line.content);
    if (!title.misspelled.empty())
      addWarning(errors_, line.pos,
                 "\"" + title.misspelled + "\" is not a kind of exercise: it is read as \"" + title.meant +
                     "\"; a section whose title starts so is written \"Section: " + title.misspelled + ": ...\"");
    size_t level = static_cast<size_t>(line.level);
    if (level == 1 && haveRoot_) {
      error(line.pos, "a book has one title: a section starts with ##");
      level = 2;
    }
    // The title is not counted as an entry: kMaxEntries already leaves out its row.
    if (level == 1) {
      book_.root = makeNode(line, title);
      startTree(&book_.root);
      return;
    }
    if (!haveRoot_) {
      // An untitled root stands in, so that this heading and those after it can still be placed
      // and checked.
      error(line.pos, "a book starts with its title, a line such as \"# English Grammar\"");
      book_.root.pos = line.pos;
      book_.root.title = std::string();
      startTree(&book_.root);
    }
    // stack_ holds one node for each open level. With # and ## open, #### is 4 - 2 = 2 levels
    // below the last heading and is read as ###.
    if (level > stack_.size() + 1) {
      error(line.pos, "this heading is " + std::to_string(level - stack_.size()) +
                          " levels below the one above it: use one # more than its section");
      level = stack_.size() + 1;
    }
    if (level > kMaxHeadingDepth) {
      error(line.pos, "sections nest at most " + std::to_string(kMaxHeadingDepth) + " levels deep");
      // With no current node, questions below a refused heading are reported instead of landing in
      // an earlier exercise.
      current_ = nullptr;
      return;
    }
    // Closes the headings of this level and deeper; the level is at least 2 here, so the root
    // stays. This must come before the child is added: push_back may move the siblings in memory,
    // and only pointers to ancestors are then left in the stack.
    stack_.resize(level - 1);
    if (stack_.back()->exercise) {
      error(line.pos, "an exercise contains no sections or exercises: give this heading fewer #");
      current_ = nullptr;
      return;
    }
    countEntry(line);
    ++(title.kind ? counts_.exercises : counts_.sections);
    stack_.back()->children.push_back(makeNode(line, title));
    current_ = &stack_.back()->children.back();
    stack_.push_back(current_);
  }

  void startTree(Node* root) {
    haveRoot_ = true;
    stack_ = {root};
    current_ = root;
  }

  // Null in a section and after a refused heading.
  Exercise* exercise() { return current_ && current_->exercise ? &*current_->exercise : nullptr; }

  // ---- questions and the lines under them

  void startQuestion(const SourceLine& line) {
    finishQuestion();
    if (!exercise()) {
      error(line.pos, "a question belongs to an exercise: start one with a heading such as \"## Gap Fill: Verbs\"");
      return;
    }
    question_ = QuestionDraft{};
    question_->pos = line.pos;
    // Errors from here until the question is built make it faulty. The question before is already
    // built, so its errors are not counted here.
    errorsBeforeQuestion_ = errors_.errorCount();
    expectText(line);
  }

  void finishQuestion() {
    if (!question_) return;
    // Not null: a question starts only in an exercise, and current_ changes only after finishNode
    // has closed the question.
    Exercise* target = exercise();
    target->questions.push_back(buildQuestion(*question_, *target, defaults_, encoder_, errors_));
    target->questions.back().faulty = errors_.errorCount() > errorsBeforeQuestion_;
    question_.reset();
  }

  void choiceOrGap(const SourceLine& line) {
    if (!question_) {
      error(line.pos, "this line belongs under a question: start the question with \"- \"");
      return;
    }
    ExerciseKind kind = exercise()->kind;
    if (kind == ExerciseKind::transform) {
      error(line.pos, "a Transform question lists its answer on \"answer:\" lines");
      return;
    }
    if (kind == ExerciseKind::gapFill && line.type == LineType::wrong) {
      error(line.pos, "a gap lists only accepted answers: wrong choices belong to Multi Choice questions");
      return;
    }
    expectText(line);
  }

  void finishChoiceOrGap(const SourceLine& line, const SourceText& text) {
    if (exercise()->kind == ExerciseKind::gapFill) {
      question_->gapLines.push_back(parseGap(text, line.pos, errors_));
    } else {
      question_->choices.push_back(parseChoice(text, line.type == LineType::correct, line.pos, errors_));
    }
  }

  void pieceLine(const SourceLine& line) {
    if (!question_ || exercise()->kind != ExerciseKind::transform) {
      error(line.pos, "\"piece\" belongs under a question of a Transform exercise");
      return;
    }
    expectText(line);
  }

  // ---- settings

  SettingScope settingScope() {
    // A setting belongs to the open question if there is one, otherwise to the heading, and the
    // set of names seen is chosen to match. The pointers lead into this parser and the tree, so a
    // scope is made for each call and not kept.
    return {current_,
            exercise(),
            &defaults_,
            question_ ? &*question_ : nullptr,
            question_ ? &question_->settingsSeen : &nodeSettings_,
            &encoder_,
            current_ == &book_.root,
            &namedPage_};
  }

  void setting(const SourceLine& line) {
    // True means that the value is a text that may go on; finishPending completes it.
    if (applySetting(line, settingScope(), errors_)) expectText(line);
  }

  Diagnostics& errors_;
  BookCounts& counts_;
  const TextEncoder& encoder_;
  const NodeFinished& finished_;
  size_t entries_ = 0;  // sections and exercises
  Book book_;
  bool haveRoot_ = false;
  std::vector<Node*> stack_;  // the open headings, the book first
  Node* current_ = nullptr;   // the node of the latest heading
  std::set<std::string> nodeSettings_;
  ExerciseDefaults defaults_;
  std::optional<QuestionDraft> question_;
  size_t errorsBeforeQuestion_ = 0;
  std::optional<PendingText> pending_;
  const codec::CodePage* namedPage_ = nullptr;
};

}  // namespace

ParseResult parseBookSource(std::string_view source, const TextEncoder& encoder, const NodeFinished& finished) {
  // The reader and the parser write into `result` through references, so it has to stay in place
  // until run() returns.
  ParseResult result;
  SourceLineReader lines(source, result.errors);
  Parser parser(result.errors, result.counts, encoder, finished);
  result.book = parser.run(lines);
  result.namedPage = parser.namedPage();
  return result;
}

}  // namespace booksource
