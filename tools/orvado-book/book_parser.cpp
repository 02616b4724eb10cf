#include "tools/orvado-book/book_parser.h"

#include <optional>
#include <set>

#include "tools/orvado-book/inline_syntax.h"
#include "tools/orvado-book/question_draft.h"
#include "tools/orvado-book/setting_values.h"
#include "tools/orvado-book/source_lines.h"

namespace booksource {
namespace {

// Deep enough for any book, shallow enough that nothing working through the
// tree can run out of stack.
constexpr size_t kMaxDepth = 32;

const char* const kLayoutNames[] = {"indent",     "min slot width", "max answer length", "wrap width",
                                    "grow mask",  "bookmarks",      "reserved word"};

bool isLayoutName(const std::string& name) {
  for (const char* known : kLayoutNames)
    if (name == known) return true;
  return false;
}

bool isExerciseName(const std::string& name) {
  return name == "instructions" || name == "example" || name == "width" || name == "marks title" ||
         name == "exercise info";
}

bool isQuestionName(const std::string& name) {
  return name == "choice list" || name == "start capacity" || name == "starts" || name == "answer";
}

struct HeadingTitle {
  std::optional<ExerciseKind> kind;
  SourceText title;
};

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

const char* kindName(ExerciseKind kind) {
  switch (kind) {
    case ExerciseKind::gapFill: return "Gap Fill";
    case ExerciseKind::multiChoice: return "Multi Choice";
    case ExerciseKind::transform: return "Transform";
  }
  return "";
}

// A line whose text may go on over the following lines.
struct PendingText {
  SourceLine line;
  SourceText content;
};

class Parser {
 public:
  explicit Parser(Diagnostics& errors) : errors_(errors) {}

  Book run(const std::vector<SourceLine>& lines) {
    for (const SourceLine& line : lines) handle(line);
    finishPending();
    finishQuestion();
    if (!haveRoot_) error({1, 1}, "the book is empty: it starts with its title, a line such as \"# English Grammar\"");
    return std::move(book_);
  }

 private:
  void error(SourcePos pos, std::string message) { addError(errors_, pos, std::move(message)); }

  void handle(const SourceLine& line) {
    switch (line.type) {
      case LineType::comment: return;
      case LineType::blank:
        finishPending();
        return;
      case LineType::text: continueText(line); return;
      default: break;
    }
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
    pending_->content.push_back({U' ', line.pos, false});
    pending_->content.insert(pending_->content.end(), line.content.begin(), line.content.end());
  }

  void expectText(const SourceLine& line) { pending_ = PendingText{line, line.content}; }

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
      case LineType::setting: finishTextSetting(line, text); break;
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

  void heading(const SourceLine& line) {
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
      book_.root.pos = line.pos;
      book_.root.title = std::string();
      startTree(&book_.root);
    }
    if (level > stack_.size() + 1) {
      error(line.pos, "this heading is " + std::to_string(level - stack_.size()) +
                          " levels below the one above it: use one # more than its section");
      level = stack_.size() + 1;
    }
    if (level > kMaxDepth) {
      error(line.pos, "sections nest at most " + std::to_string(kMaxDepth) + " levels deep");
      current_ = nullptr;
      return;
    }
    stack_.resize(level - 1);
    if (stack_.back()->exercise) {
      error(line.pos, "an exercise contains no sections or exercises: give this heading fewer #");
      current_ = nullptr;
      return;
    }
    stack_.back()->children.push_back(makeNode(line, title));
    current_ = &stack_.back()->children.back();
    stack_.push_back(current_);
  }

  void startTree(Node* root) {
    haveRoot_ = true;
    stack_ = {root};
    current_ = root;
  }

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
    expectText(line);
  }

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
    if (!requireTransformQuestion(line)) return;
    expectText(line);
  }

  bool requireTransformQuestion(const SourceLine& line) {
    if (!question_ || exercise()->kind != ExerciseKind::transform) {
      error(line.pos, "\"" + (line.type == LineType::piece ? std::string("piece") : line.keyword) +
                          "\" belongs under a question of a Transform exercise");
      return false;
    }
    return true;
  }

  // ---- settings

  void setting(const SourceLine& line) {
    const std::string& name = line.keyword;
    if (name != "answer" && !firstTime(line)) return;
    if (question_) {
      questionSetting(line);
    } else if (exercise()) {
      exerciseSetting(line);
    } else if (current_) {
      sectionSetting(line);
    } else {
      error(line.pos, "a setting comes after the heading it belongs to");
    }
  }

  bool firstTime(const SourceLine& line) {
    std::set<std::string>& seen = question_ ? question_->settingsSeen : nodeSettings_;
    if (seen.insert(line.keyword).second) return true;
    error(line.pos, "\"" + line.keyword + "\" is set twice");
    return false;
  }

  bool nodeSetting(const SourceLine& line) {
    const std::string& name = line.keyword;
    if (name == "info") {
      std::vector<SourceText> words = wordsOf(line.content);
      if (words.size() != 3) {
        error(startOf(line.content, line.pos), "info takes three numbers");
        return true;
      }
      uint16_t* fields[] = {&current_->info1, &current_->info2, &current_->info3};
      for (size_t i = 0; i < 3; ++i)
        if (auto n = readNumber(words[i], 0, 0xFFFF, "info", line.pos, errors_)) *fields[i] = *n;
    } else if (name == "null title") {
      if (auto yes = readYesNo(line.content, name, line.pos, errors_); yes && *yes) current_->title.reset();
    } else {
      return false;
    }
    return true;
  }

  void sectionSetting(const SourceLine& line) {
    if (nodeSetting(line)) return;
    if (line.keyword == "kind") {
      if (auto n = readNumber(line.content, 1, 0xFFFF, "the kind of a section", line.pos, errors_)) current_->kind = *n;
      return;
    }
    error(line.pos, "\"" + line.keyword + "\" belongs to an exercise or a question, not to a section");
  }

  void exerciseSetting(const SourceLine& line) {
    const std::string& name = line.keyword;
    Exercise& ex = *exercise();
    if (nodeSetting(line) || layoutSetting(line, defaults_.layout) || kindSetting(line, defaults_.anyChars))
      return;
    if (name == "instructions" || name == "example" || name == "marks title") {
      expectText(line);
    } else if (name == "width") {
      if (auto n = readNumber(line.content, 1, 255, "width", line.pos, errors_)) ex.width = *n;
    } else if (name == "exercise info") {
      if (auto n = readNumber(line.content, INT32_MIN, UINT32_MAX, "exercise info", line.pos, errors_))
        ex.exInfo = static_cast<int32_t>(static_cast<uint32_t>(*n));
    } else if (name == "kind") {
      error(line.pos, "\"kind\" belongs to sections: an exercise's heading gives its kind");
    } else {
      error(line.pos, "\"" + name + "\" belongs under a question");
    }
  }

  void questionSetting(const SourceLine& line) {
    const std::string& name = line.keyword;
    QuestionDraft& q = *question_;
    if (layoutSetting(line, q.layout) || kindSetting(line, q.anyChars)) return;
    if (isQuestionName(name)) {
      transformOrChoiceSetting(line);
    } else if (isExerciseName(name) || name == "info" || name == "null title" || name == "kind") {
      error(line.pos, "\"" + name + "\" belongs to the exercise: set it under the heading, before the first question");
    }
  }

  void transformOrChoiceSetting(const SourceLine& line) {
    const std::string& name = line.keyword;
    QuestionDraft& q = *question_;
    if (name == "choice list") {
      if (exercise()->kind != ExerciseKind::multiChoice) {
        error(line.pos, "\"choice list\" belongs under a Multi Choice question");
        return;
      }
      choiceList(line);
      return;
    }
    if (!requireTransformQuestion(line)) return;
    if (name == "answer") {
      expectText(line);
    } else if (name == "starts") {
      q.starts = wordsOf(line.content);
      q.startsPos = line.pos;
    } else if (name == "start capacity") {
      if (auto n = readNumber(line.content, 0, 0xFFFF, name, line.pos, errors_)) q.startCapacity = *n;
    }
  }

  void choiceList(const SourceLine& line) {
    std::vector<SourceText> words = wordsOf(line.content);
    bool good = !words.empty() && words.size() % 2 == 0;
    for (size_t i = 0; good && i < words.size(); i += 2) {
      std::string word = normalizedName(words[i]);
      if (word == "limit") {
        if (auto n = readNumber(words[i + 1], 0, 0x7FFF, "limit", line.pos, errors_)) question_->listLimit = *n;
      } else if (word == "delta") {
        if (auto n = readNumber(words[i + 1], -32768, 32767, "delta", line.pos, errors_)) question_->listDelta = *n;
      } else {
        good = false;
      }
    }
    if (!good) error(startOf(line.content, line.pos), "choice list takes \"limit N delta N\"");
  }

  bool layoutSetting(const SourceLine& line, LayoutDraft& layout) {
    const std::string& name = line.keyword;
    if (!isLayoutName(name)) return false;
    auto n = readNumber(line.content, 0, 0xFFFF, name, line.pos, errors_);
    if (!n) return true;
    std::optional<uint16_t>* field = name == "indent"              ? &layout.indent
                                     : name == "min slot width"    ? &layout.minSlotWidth
                                     : name == "max answer length" ? &layout.maxAnswerLength
                                     : name == "wrap width"        ? &layout.wrapWidth
                                     : name == "grow mask"         ? &layout.growMask
                                     : name == "bookmarks"         ? &layout.bookmarkLimit
                                                                   : &layout.reservedWord;
    *field = static_cast<uint16_t>(*n);
    return true;
  }

  // The settings only Gap Fill has.
  bool kindSetting(const SourceLine& line, std::optional<uint16_t>& anyChars) {
    const std::string& name = line.keyword;
    if (name != "area" && name != "any characters") return false;
    if (exercise()->kind != ExerciseKind::gapFill) {
      error(line.pos, "\"" + name + "\" belongs to Gap Fill exercises, not to " + kindName(exercise()->kind));
      return true;
    }
    if (name == "area") {
      expectText(line);
    } else if (auto value = readYesNo(line.content, name, line.pos, errors_)) {
      anyChars = *value;
    }
    return true;
  }

  void addAnswerLine(const SourceLine& line, const SourceText& text) {
    std::vector<PieceDraft> pieces = parseAnswerLine(text, line.pos, errors_);
    size_t first = question_->pieces.size();
    for (size_t i = 0; i < pieces.size(); ++i) {
      std::optional<size_t> next;
      if (i + 1 < pieces.size()) next = first + i + 1;
      question_->pieces.push_back({std::move(pieces[i]), next});
    }
  }

  void finishTextSetting(const SourceLine& line, const SourceText& text) {
    const std::string& name = line.keyword;
    if (name == "answer") {
      addAnswerLine(line, text);
      return;
    }
    if (name == "area") {
      (question_ ? question_->area : defaults_.area) = text;
      return;
    }
    Exercise& ex = *exercise();
    std::string value = toCp437(text, errors_);
    if (name == "instructions") ex.instructions = value;
    if (name == "example") ex.example = value;
    if (name == "marks title") ex.title = value;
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

ParseResult parseBookSource(std::string_view source) {
  ParseResult result;
  std::vector<SourceLine> lines = splitSourceLines(source, result.errors);
  result.book = Parser(result.errors).run(lines);
  return result;
}

}  // namespace booksource
