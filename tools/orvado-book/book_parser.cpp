/*
 * Turns the source text of a book into a tree of headings, exercises and questions, noting errors
 * and carrying on so that one run reports many. Typed lines pass one by one through handle. Text
 * that may go on over several lines waits in pending_ until a blank line, another kind of line or
 * the end delivers it. A question likewise stays a draft until the next question, heading or the
 * end. The order matters: pending text goes into its question before the question is closed, and
 * the question is closed before the current heading changes.
 */
#include "tools/orvado-book/book_parser.h"

#include <algorithm>
#include <optional>
#include <set>

#include "book/nesting_limit.h"
#include "tools/orvado-book/inline_syntax.h"
#include "tools/orvado-book/question_draft.h"
#include "tools/orvado-book/setting_reader.h"
#include "tools/orvado-book/source_lines.h"

namespace booksource {
namespace {

// Deep enough for any book, shallow enough that nothing working through the
// tree can run out of stack; the player refuses deeper books.
constexpr size_t kMaxDepth = maxBookLevels;

// Without a kind the heading is a plain section or the book title.
struct HeadingTitle {
  std::optional<ExerciseKind> kind;
  SourceText title;
};

// "Gap Fill: Verbs" gives a gap fill exercise titled "Verbs". An unknown prefix is part of the
// title, so "Verbs: Past" stays whole.
HeadingTitle readHeading(const SourceText& content) {
  size_t colon = findSpecial(content, U':');
  if (colon != std::string::npos) {
    std::string prefix = normalizedName(slice(content, 0, colon));
    SourceText rest = trimmed(slice(content, colon + 1, content.size()));
    if (prefix == "gap fill") return {ExerciseKind::gapFill, rest};
    if (prefix == "multi choice") return {ExerciseKind::multiChoice, rest};
    if (prefix == "transform") return {ExerciseKind::transform, rest};
    if (prefix == "section") return {std::nullopt, rest};
  }
  return {std::nullopt, content};
}

// A line whose text may go on over the following lines.
struct PendingText {
  SourceLine line;
  SourceText content;
};

// Good for one run only, since run moves the book out while stack_ and current_ still point into
// it.
class Parser {
 public:
  explicit Parser(Diagnostics& errors) : errors_(errors) {}

  Book run(const std::vector<SourceLine>& lines) {
    for (const SourceLine& line : lines) handle(line);
    // Text still waiting at the end belongs to the open question, so it must be delivered before
    // that question is built.
    finishPending();
    finishQuestion();
    if (!haveRoot_) {
      bool empty = std::all_of(lines.begin(), lines.end(), [](const SourceLine& line) {
        return line.type == LineType::blank || line.type == LineType::comment;
      });
      error({1, 1}, std::string(empty ? "the book is empty" : "the book has no title") +
                        ": it starts with its title, a line such as \"# English Grammar\"");
    }
    return std::move(book_);
  }

 private:
  void error(SourcePos pos, std::string message) { addError(errors_, pos, std::move(message)); }

  void handle(const SourceLine& line) {
    switch (line.type) {
      // A comment leaves pending text open, so a text can go on after it; a blank line ends it.
      case LineType::comment: return;
      case LineType::blank:
        finishPending();
        return;
      case LineType::text: continueText(line); return;
      default: break;
    }
    // Done before the new line is looked at, while the question and heading the text belongs to
    // are still current.
    finishPending();
    switch (line.type) {
      case LineType::heading: heading(line); break;
      case LineType::question: startQuestion(line); break;
      case LineType::correct:
      case LineType::wrong: choiceOrGap(line); break;
      case LineType::setting: setting(line); break;
      case LineType::piece: pieceLine(line); break;
      default: break;
    }
  }

  // ---- texts over several lines

  void continueText(const SourceLine& line) {
    if (!pending_) {
      error(line.pos, "this text belongs to nothing: start a question with \"- \", or join it to the line above");
      return;
    }
    // Joined lines are separated by one space, which carries the position of the new line.
    pending_->content.push_back({U' ', line.pos, false});
    pending_->content.insert(pending_->content.end(), line.content.begin(), line.content.end());
  }

  // Replaces pending_ without a check, because handle has already delivered the previous text.
  void expectText(const SourceLine& line) { pending_ = PendingText{line, line.content}; }

  // Uses question_ unchecked for questions, choices and pieces: those lines wait here only once a
  // question is open, and it cannot be closed before its text is delivered.
  void finishPending() {
    if (!pending_) return;
    PendingText done = std::move(*pending_);
    pending_.reset();
    const SourceLine& line = done.line;
    const SourceText& text = done.content;
    switch (line.type) {
      case LineType::question: question_->text = text; break;
      case LineType::correct:
      case LineType::wrong: finishChoiceOrGap(line, text); break;
      case LineType::piece:
        question_->pieces.push_back({parseNamedPiece(line.name, text, line.namePos, errors_), std::nullopt});
        break;
      case LineType::setting: finishTextSetting(line, text, settingScope(), errors_); break;
      default: break;
    }
  }

  // ---- the tree of headings

  Node makeNode(const SourceLine& line, const HeadingTitle& heading) {
    Node node;
    node.pos = line.pos;
    node.title = toCp437(heading.title, errors_);
    if (heading.kind) {
      node.kind = 0;
      Exercise exercise;
      exercise.kind = *heading.kind;
      exercise.title = *node.title;
      node.exercise = std::move(exercise);
    }
    return node;
  }

  // Finds the parent from the number of # signs. A wrong level is reported and corrected where
  // possible, so that the lines below are still checked; otherwise current_ becomes null and the
  // heading is left out.
  void heading(const SourceLine& line) {
    // Must come first, since building the question needs the old exercise and its defaults_.
    finishQuestion();
    nodeSettings_.clear();
    defaults_ = ExerciseDefaults{};
    HeadingTitle title = readHeading(line.content);
    size_t level = static_cast<size_t>(line.level);
    if (level == 1 && haveRoot_) {
      error(line.pos, "a book has one title: a section starts with ##");
      level = 2;
    }
    if (level == 1) {
      book_.root = makeNode(line, title);
      startTree(&book_.root);
      return;
    }
    if (!haveRoot_) {
      error(line.pos, "a book starts with its title, a line such as \"# English Grammar\"");
      // An untitled root gives later headings a parent and keeps the missing title from being
      // reported again.
      book_.root.pos = line.pos;
      book_.root.title = std::string();
      startTree(&book_.root);
    }
    // The size of stack_ is the level of the innermost open heading. After a ## heading it is 2,
    // so #### is reported as 2 levels below and treated as level 3.
    if (level > stack_.size() + 1) {
      error(line.pos, "this heading is " + std::to_string(level - stack_.size()) +
                          " levels below the one above it: use one # more than its section");
      level = stack_.size() + 1;
    }
    if (level > kMaxDepth) {
      error(line.pos, "sections nest at most " + std::to_string(kMaxDepth) + " levels deep");
      // Without a current node, exercise() gives null, so questions under the refused heading are
      // reported too.
      current_ = nullptr;
      return;
    }
    // Closes headings at this level or deeper, so the last one left is the parent. With three
    // open, a new ## keeps only the book. Level is at least 2 here, so the stack is never emptied.
    stack_.resize(level - 1);
    if (stack_.back()->exercise) {
      error(line.pos, "an exercise contains no sections or exercises: give this heading fewer #");
      current_ = nullptr;
      return;
    }
    // Adding a child may move its siblings, but the resize has dropped pointers to them and
    // current_ is set anew.
    stack_.back()->children.push_back(makeNode(line, title));
    current_ = &stack_.back()->children.back();
    stack_.push_back(current_);
  }

  // Runs once per book, because a second title is turned into a section.
  void startTree(Node* root) {
    haveRoot_ = true;
    stack_ = {root};
    current_ = root;
  }

  // Null before the first heading, under a plain section and under a refused heading.
  Exercise* exercise() { return current_ && current_->exercise ? &*current_->exercise : nullptr; }

  // ---- questions and the lines under them

  void startQuestion(const SourceLine& line) {
    // The previous question is finished even if the new one is refused.
    finishQuestion();
    if (!exercise()) {
      error(line.pos, "a question belongs to an exercise: start one with a heading such as \"## Gap Fill: Verbs\"");
      return;
    }
    question_ = QuestionDraft{};
    question_->pos = line.pos;
    expectText(line);
  }

  // The exercise needs no null check: a question opens only inside one, and heading closes it
  // before current_ changes.
  void finishQuestion() {
    if (!question_) return;
    Exercise* target = exercise();
    target->questions.push_back(buildQuestion(*question_, *target, defaults_, errors_));
    question_.reset();
  }

  void choiceOrGap(const SourceLine& line) {
    if (!question_) {
      error(line.pos, "this line belongs under a question: start the question with \"- \"");
      return;
    }
    // An open question implies an exercise, so this cannot be null.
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

  // Transform questions never get here, as choiceOrGap turns their lines away.
  void finishChoiceOrGap(const SourceLine& line, const SourceText& text) {
    if (exercise()->kind == ExerciseKind::gapFill) {
      question_->gapLines.push_back(parseGap(text, line.pos, errors_));
    } else {
      question_->choices.push_back(parseChoice(text, line.type == LineType::correct, line.pos, errors_));
    }
  }

  void pieceLine(const SourceLine& line) {
    // The order of the tests matters: exercise() may be null when no question is open.
    if (!question_ || exercise()->kind != ExerciseKind::transform) {
      error(line.pos, "\"piece\" belongs under a question of a Transform exercise");
      return;
    }
    expectText(line);
  }

  // ---- settings

  SettingScope settingScope() {
    // Holds pointers into the parser's state, so it is made anew for each use. Settings seen under
    // a question are tracked apart from those of the heading.
    return {current_, exercise(), &defaults_, question_ ? &*question_ : nullptr,
            question_ ? &question_->settingsSeen : &nodeSettings_};
  }

  void setting(const SourceLine& line) {
    // A true result means the value is text that may go on; finishTextSetting stores it once it is
    // complete.
    if (applySetting(line, settingScope(), errors_)) expectText(line);
  }

  Diagnostics& errors_;
  Book book_;
  bool haveRoot_ = false;
  std::vector<Node*> stack_;  // the open headings, the book first
  Node* current_ = nullptr;   // the node of the latest heading
  std::set<std::string> nodeSettings_;
  ExerciseDefaults defaults_;
  std::optional<QuestionDraft> question_;
  std::optional<PendingText> pending_;
};

}  // namespace

// Splitting and parsing add to the same error list. A book comes back even after errors, so
// callers must look at the list before using it.
ParseResult parseBookSource(std::string_view source) {
  ParseResult result;
  std::vector<SourceLine> lines = splitSourceLines(source, result.errors);
  result.book = Parser(result.errors).run(lines);
  return result;
}

}  // namespace booksource
