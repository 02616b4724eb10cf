/*
 * Applies one setting line to the innermost part it stands under: a question, else an exercise,
 * else a section. applySetting runs a SettingReader, which checks the name and value and writes
 * through the pointers in SettingScope. Texts take a second step: applySetting returns true, the
 * caller gathers the text, and finishTextSetting stores it. Nothing is kept here between lines, so
 * repeats are caught through the scope's set of seen names.
 */
#include "booksource/setting_reader.h"

#include <cstdint>
#include <optional>

#include "booksource/inline_syntax.h"
#include "booksource/setting_values.h"

namespace booksource {
namespace {

// The names must match the choices in layoutSetting, where a name that fits no other branch is
// stored as the reserved word.
bool isLayoutName(const std::string& name) {
  return name == "indent" || name == "min slot width" || name == "max answer length" || name == "wrap width" ||
         name == "grow mask" || name == "bookmarks" || name == "reserved word";
}

// This list and the next serve to word the error when such a setting stands under a question.
bool isExerciseName(const std::string& name) {
  return name == "instructions" || name == "example" || name == "width" || name == "marks title" ||
         name == "exercise info";
}

bool isNodeName(const std::string& name) {
  return name == "info" || name == "null title" || name == "kind" || name == "code page";
}

// The names of every page, for the refusal of one that is none of them.
std::string pageNames() {
  std::string names;
  for (const codec::CodePage& page : codec::codePages())
    names += (names.empty() ? "" : ", ") + std::string(page.name());
  return names;
}

// Settings whose value is stored by finishTextSetting, not by SettingReader.
bool isTextSetting(const std::string& name) {
  return name == "instructions" || name == "example" || name == "marks title" || name == "area" || name == "answer";
}

// Made for a single line. It holds references, so the line, the scope and the errors must outlive
// it.
class SettingReader {
 public:
  SettingReader(const SourceLine& line, const SettingScope& scope, Diagnostics& errors)
      : line_(line), name_(line.keyword), scope_(scope), errors_(errors) {}

  void apply() {
    // Each "answer" line adds further pieces, so it may be repeated and is not noted as seen.
    // Other names count as seen even if their value is then refused.
    if (name_ != "answer" && !firstTime()) return;
    // The question is tested before the exercise and the exercise before the heading, because the
    // outer pointers may be set as well.
    if (scope_.question) {
      questionSetting();
    } else if (scope_.exercise) {
      exerciseSetting();
    } else if (scope_.node) {
      sectionSetting();
    } else {
      error("a setting comes after the heading it belongs to");
    }
  }

 private:
  void error(std::string message) { addError(errors_, line_.pos, std::move(message)); }

  std::optional<int64_t> number(int64_t min, int64_t max, const std::string& what) {
    return readNumber(line_.content, min, max, what, line_.pos, errors_);
  }

  SourcePos valuePos() const { return startOf(line_.content, line_.pos); }

  bool firstTime() {
    if (scope_.seen->insert(name_).second) return true;
    error("\"" + name_ + "\" is set twice");
    return false;
  }

  // Settings every heading takes, and the book's own.
  bool nodeSetting() {
    // The result tells whether the name was handled here, not whether its value was good. A bad
    // value also gives true, so that the caller does not go on to complain about the name.
    Node& node = *scope_.node;
    if (name_ == "code page") {
      codePage();
    } else if (name_ == "info") {
      node.infoPos = valuePos();
      std::vector<SourceText> words = wordsOf(line_.content);
      if (words.size() != 3) {
        addError(errors_, startOf(line_.content, line_.pos), "info takes three numbers");
        return true;
      }
      uint16_t* fields[] = {&node.info1, &node.info2, &node.info3};
      // Each number is stored on its own: if the second is refused, the first and third are still
      // set.
      for (size_t i = 0; i < 3; ++i)
        if (auto n = readNumber(words[i], 0, 0xFFFF, "info", line_.pos, errors_)) *fields[i] = *n;
    } else if (name_ == "null title") {
      // "yes" takes the title away, while "no" leaves it as the heading gave it.
      if (auto yes = readYesNo(line_.content, name_, line_.pos, errors_); yes && *yes) node.title.reset();
    } else {
      return false;
    }
    return true;
  }

  void codePage() {
    if (!scope_.underBookTitle) {
      error("\"code page\" belongs to the book: set it under the book's title");
      return;
    }
    const std::string name = toUtf8(line_.content);
    // The pointer to the page found is handed out through the scope, so namedPage must be set
    // whenever underBookTitle is true.
    const codec::CodePage* page = codec::findCodePage(std::string_view(name));
    if (page == nullptr) {
      addError(errors_, valuePos(),
               "\"" + name + "\" is not a code page a book can be written in; they are " + pageNames());
      return;
    }
    *scope_.namedPage = page;
  }

  void sectionSetting() {
    if (nodeSetting()) return;
    if (name_ == "kind") {
      if (auto n = number(1, 0xFFFF, "the kind of a section")) scope_.node->kind = *n;
      return;
    }
    error("\"" + name_ + "\" belongs to an exercise or a question, not to a section");
  }

  void exerciseSetting() {
    Exercise& ex = *scope_.exercise;
    // Each call returns true when the name belongs to its group, which ends the search. Layout and
    // "any characters" go into the defaults, from which buildQuestion fills the questions that do
    // not set them.
    if (nodeSetting() || layoutSetting(scope_.defaults->layout) || gapFillSetting(scope_.defaults->anyChars)) return;
    // An "answer" is kept out here so that it reaches the last error, which says it belongs under
    // a question.
    if (isTextSetting(name_) && name_ != "answer") return;  // the text follows
    if (name_ == "width") {
      if (auto n = number(1, 255, "width")) ex.width = *n;
      // The place is noted even when the number is refused.
      ex.widthPos = valuePos();
    } else if (name_ == "exercise info") {
      // The range spans signed and unsigned 32-bit numbers, so the same bits can be written either
      // way: 4294967295 and -1 are both stored as -1.
      if (auto n = number(INT32_MIN, UINT32_MAX, "exercise info"))
        ex.exInfo = static_cast<int32_t>(static_cast<uint32_t>(*n));
    } else if (name_ == "kind") {
      error("\"kind\" belongs to sections: an exercise's heading gives its kind");
    } else {
      error("\"" + name_ + "\" belongs under a question");
    }
  }

  void questionSetting() {
    QuestionDraft& q = *scope_.question;
    if (layoutSetting(q.layout) || gapFillSetting(q.anyChars)) return;
    // Tested ahead of the exercise and heading names, so that the error says the setting belongs
    // to the book and not to the exercise.
    if (name_ == "code page") {
      codePage();
    } else if (isExerciseName(name_) || isNodeName(name_)) {
      error("\"" + name_ + "\" belongs to the exercise: set it under the heading, before the first question");
    } else if (name_ == "choice list") {
      // Whatever is left after this is taken as a Transform setting, so settings of other kinds
      // must be handled above.
      choiceList();
    } else if (requireTransform()) {
      transformSetting();
    }
  }

  bool requireTransform() {
    if (scope_.exercise->kind == ExerciseKind::transform) return true;
    error("\"" + name_ + "\" belongs under a question of a Transform exercise");
    return false;
  }

  // An "answer" passes through without a change; its pieces are added once the whole text is
  // gathered.
  void transformSetting() {
    QuestionDraft& q = *scope_.question;
    if (name_ == "starts") {
      // The words are kept as written, because the pieces they name may come on later answer
      // lines; rootsOf looks them up when the question is built.
      q.starts = wordsOf(line_.content);
      q.startsPos = line_.pos;
    } else if (name_ == "start capacity") {
      if (auto n = number(0, 0xFFFF, name_)) q.startCapacity = *n;
    }
  }

  void choiceList() {
    if (scope_.exercise->kind != ExerciseKind::multiChoice) {
      error("\"choice list\" belongs under a Multi Choice question");
      return;
    }
    QuestionDraft& q = *scope_.question;
    std::vector<SourceText> words = wordsOf(line_.content);
    // The words come in pairs of a name and a number, in either order and with either pair alone:
    // "limit 4 delta -1" has four words and passes, "limit" by itself is refused before anything
    // is stored.
    bool good = !words.empty() && words.size() % 2 == 0;
    for (size_t i = 0; good && i < words.size(); i += 2) {
      std::string word = normalizedName(words[i]);
      if (word == "limit") {
        if (auto n = readNumber(words[i + 1], 0, 0x7FFF, "limit", line_.pos, errors_)) q.listLimit = *n;
      } else if (word == "delta") {
        if (auto n = readNumber(words[i + 1], -32768, 32767, "delta", line_.pos, errors_)) q.listDelta = *n;
      } else {
        // An unknown name ends the loop, but a pair read before it stays stored.
        good = false;
      }
    }
    if (!good) addError(errors_, startOf(line_.content, line_.pos), "choice list takes \"limit N delta N\"");
  }

  bool layoutSetting(LayoutDraft& layout) {
    if (!isLayoutName(name_)) return false;
    auto n = number(0, 0xFFFF, name_);
    // True although nothing was stored: the name is a layout setting, and the caller must not try
    // it as something else.
    if (!n) return true;
    std::optional<uint16_t>* field = name_ == "indent"              ? &layout.indent
                                     : name_ == "min slot width"    ? &layout.minSlotWidth
                                     : name_ == "max answer length" ? &layout.maxAnswerLength
                                     : name_ == "wrap width"        ? &layout.wrapWidth
                                     : name_ == "grow mask"         ? &layout.growMask
                                     : name_ == "bookmarks"         ? &layout.bookmarkLimit
                                                                    : &layout.reservedWord;
    *field = static_cast<uint16_t>(*n);
    LayoutPlaces& at = layout.places;
    // There is no place kept for the reserved word, hence the null at the end.
    SourcePos* place = name_ == "indent"              ? &at.indent
                       : name_ == "min slot width"    ? &at.minSlotWidth
                       : name_ == "max answer length" ? &at.maxAnswerLength
                       : name_ == "wrap width"        ? &at.wrapWidth
                       : name_ == "grow mask"         ? &at.growMask
                       : name_ == "bookmarks"         ? &at.bookmarkLimit
                                                      : nullptr;
    if (place) *place = valuePos();
    return true;
  }

  // The settings only Gap Fill has; the area is a text that follows.
  bool gapFillSetting(std::optional<uint16_t>& anyChars) {
    // Both names are claimed in exercises of each kind, so that a wrong kind gets this error and
    // not a more general one. For "area" just the kind is checked; finishTextSetting stores the
    // text.
    if (name_ != "area" && name_ != "any characters") return false;
    ExerciseKind kind = scope_.exercise->kind;
    if (kind != ExerciseKind::gapFill) {
      error("\"" + name_ + "\" belongs to Gap Fill exercises, not to " + exerciseKindName(kind));
    } else if (name_ == "any characters") {
      if (auto value = readYesNo(line_.content, name_, line_.pos, errors_)) anyChars = *value;
    }
    return true;
  }

  const SourceLine& line_;
  const std::string& name_;
  const SettingScope& scope_;
  Diagnostics& errors_;
};

void addAnswerLine(const SourceLine& line, const SourceText& text, QuestionDraft& question, Diagnostics& errors) {
  std::vector<PieceDraft> pieces = parseAnswerLine(text, line.pos, errors);
  // Taken before anything is added, so the links count from the pieces of earlier answer lines.
  // With two pieces there already, a line of three gets the indexes 2, 3 and 4, linked 2 to 3 and
  // 3 to 4; the last has no next.
  size_t first = question.pieces.size();
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::optional<size_t> next;
    if (i + 1 < pieces.size()) next = first + i + 1;
    question.pieces.push_back({std::move(pieces[i]), next});
  }
}

}  // namespace

bool applySetting(const SourceLine& line, const SettingScope& scope, Diagnostics& errors) {
  // Comparing the number of errors shows whether this line added one. A text setting that was
  // refused then returns false, and its text is not to be handed on.
  size_t before = errors.size();
  SettingReader(line, scope, errors).apply();
  return errors.size() == before && isTextSetting(line.keyword);
}

// Call this only after applySetting returned true for the same line and scope. That result means
// the part the text belongs to is there, and the pointers are used here without a test.
void finishTextSetting(const SourceLine& line, const SourceText& text, const SettingScope& scope, Diagnostics& errors) {
  const std::string& name = line.keyword;
  if (name == "answer") {
    addAnswerLine(line, text, *scope.question, errors);
  } else if (name == "area") {
    (scope.question ? scope.question->area : scope.defaults->area) = text;
  } else {
    // These texts are encoded now, while answers and areas stay source text until buildQuestion
    // encodes them.
    std::string value = scope.encoder->text(text, errors);
    if (name == "instructions") scope.exercise->instructions = value;
    if (name == "example") scope.exercise->example = value;
    if (name == "marks title") scope.exercise->title = value;
  }
}

}  // namespace booksource
