/*
 * Turns a finished QuestionDraft into a Question of its exercise's kind. buildQuestion settles the
 * layout and the source places first, then hands the draft to the builder for that kind. What the
 * draft leaves open comes from the exercise's defaults where there are some, else from built-in
 * values or from the size of what was built. Mistakes go into the shared Diagnostics while
 * building goes on, so a question comes back even when it has errors.
 */
#include <map>

#include "booksource/question_draft.h"
#include "booksource/setting_values.h"
#include "booksource/source_defaults.h"
#include "booksource/source_lines.h"

namespace booksource {
namespace {

// Writes just the settings the draft gives, so a later call wins over an earlier one. The wrap
// width is left out because its default depends on the final indent; resolveLayout sets it
// afterwards.
void apply(const LayoutDraft& draft, QuestionLayout& layout) {
  if (draft.reservedWord) layout.reservedWord = *draft.reservedWord;
  if (draft.indent) layout.indent = *draft.indent;
  if (draft.minSlotWidth) layout.minSlotWidth = *draft.minSlotWidth;
  if (draft.maxAnswerLength) layout.maxAnswerLength = *draft.maxAnswerLength;
  if (draft.growMask) layout.growMask = *draft.growMask;
  if (draft.bookmarkLimit) layout.bookmarkLimit = *draft.bookmarkLimit;
}

// A setting's place: under the question, else in the exercise's settings,
// else the question itself.
SourcePos placeOf(SourcePos own, SourcePos shared, SourcePos question) {
  return own.line ? own : shared.line ? shared : question;
}

LayoutPlaces resolvePlaces(const LayoutPlaces& own, const LayoutPlaces& shared, SourcePos question) {
  // The values are matched by position, so their order must stay that of the fields of
  // LayoutPlaces.
  return {placeOf(own.indent, shared.indent, question),
          placeOf(own.minSlotWidth, shared.minSlotWidth, question),
          placeOf(own.maxAnswerLength, shared.maxAnswerLength, question),
          placeOf(own.wrapWidth, shared.wrapWidth, question),
          placeOf(own.growMask, shared.growMask, question),
          placeOf(own.bookmarkLimit, shared.bookmarkLimit, question)};
}

QuestionLayout resolveLayout(const LayoutDraft& own, const Exercise& exercise, const ExerciseDefaults& defaults) {
  // Three layers, each overriding the one before: the kind's defaults, the exercise's settings,
  // the question's own. If the exercise sets indent 4 and the question sets none, the result is 4.
  QuestionLayout layout = defaultLayout(exercise.kind);
  apply(defaults.layout, layout);
  apply(own, layout);
  // The player rewraps every question to the exercise's width, so the stored
  // width only matters to a reader that wraps before it knows the exercise.
  const std::optional<uint16_t>& wrap = own.wrapWidth ? own.wrapWidth : defaults.layout.wrapWidth;
  // The default is worked out from the resolved indent, so both layers must have been applied by
  // now.
  layout.wrapWidth = wrap ? *wrap : defaultWrapWidth(exercise.width, layout.indent);
  return layout;
}

Gap buildGap(const GapDraft& draft, const QuestionDraft& question, const ExerciseDefaults& defaults,
             const TextEncoder& encoder, Diagnostics& errors) {
  Gap gap;
  gap.pos = draft.pos;
  gap.maxLength = draft.maxLength.value_or(kDefaultGapMaxLength);
  // The nearest area given wins: the gap's, then the question's, then the exercise's. Being given
  // is what counts, so an area given as empty text still hides the outer ones.
  const std::optional<SourceText>& area = draft.area ? draft.area : question.area ? question.area : defaults.area;
  if (area) gap.area = encoder.text(*area, errors);
  for (const SourceText& answer : draft.answers) gap.answers.push_back(encoder.answer(answer, errors));
  return gap;
}

GapFillQuestion buildGapFill(const QuestionDraft& draft, const ExerciseDefaults& defaults, const TextEncoder& encoder,
                             Diagnostics& errors) {
  GapFillQuestion question;
  SourceText text;
  std::vector<GapDraft> inlineGaps;
  // One entry for each blank, in text order, so that the gaps end up in the order of the blanks.
  // "a *x* b _ c" becomes "a _ b _ c" with the markers 0 and nullopt: the first gap comes from
  // between the stars, the second from the first gap line.
  std::vector<std::optional<size_t>> markers;  // an inline gap, or a bare '_' waiting for a "=" line
  for (size_t i = 0; i < draft.text.size(); ++i) {
    const SourceChar& c = draft.text[i];
    if (isSpecial(c, U'*')) {
      size_t close = findSpecial(draft.text, U'*', i + 1);
      if (close == std::string::npos) {
        addError(errors, c.pos, "this gap is not closed: end it with *");
        // The text from the open star on is left out of the question, and the blanks before it are
        // still built.
        break;
      }
      inlineGaps.push_back(parseGap(slice(draft.text, i + 1, close), c.pos, errors));
      markers.push_back(inlineGaps.size() - 1);
      // The blank keeps the place of the opening star, so a message about it points into the
      // source.
      text.push_back({U'_', c.pos, false});
      // The loop's own step then moves past the closing star.
      i = close;
    } else {
      if (c.ch == U'_') markers.push_back(std::nullopt);
      text.push_back(c);
    }
  }
  question.text = encoder.text(text, errors);
  size_t nextLine = 0;
  // Bare blanks use up the gap lines in order. One that finds no line left adds no gap, so there
  // are then fewer gaps than blanks.
  for (const std::optional<size_t>& marker : markers) {
    if (marker) {
      question.gaps.push_back(buildGap(inlineGaps[*marker], draft, defaults, encoder, errors));
    } else if (nextLine < draft.gapLines.size()) {
      question.gaps.push_back(buildGap(draft.gapLines[nextLine++], draft, defaults, encoder, errors));
    }
  }
  // Gap lines without a blank still count, so that the numbers disagree visibly.
  for (; nextLine < draft.gapLines.size(); ++nextLine)
    question.gaps.push_back(buildGap(draft.gapLines[nextLine], draft, defaults, encoder, errors));
  question.anyChars = draft.anyChars ? *draft.anyChars : defaults.anyChars.value_or(0);
  return question;
}

MultiChoiceQuestion buildMultiChoice(const QuestionDraft& draft, const TextEncoder& encoder, Diagnostics& errors) {
  MultiChoiceQuestion question;
  question.text = encoder.text(draft.text, errors);
  int correctCount = 0;
  for (const ChoiceDraft& source : draft.choices) {
    if (source.correct) {
      if (correctCount++ == 0) {
        // The choice is not in the list yet, so the size is the index it will get: 2 for the third
        // choice.
        question.correct = static_cast<uint16_t>(question.choices.size());
      } else {
        addError(errors, source.pos,
                 "a second correct choice: the player counts only the first as right; mark the wrong ones with ~");
      }
    }
    // A choice wrongly marked as a second correct one is added too, which keeps the indexes in
    // step with the source.
    question.choices.push_back(
        {source.pos, encoder.answer(source.text, errors), encoder.text(source.explanation, errors)});
  }
  if (correctCount == 0)
    addError(errors, draft.pos,
             "the question has no correct choice, so nothing the learner picks is right: mark the right one with =");
  // Without a limit of its own the list takes in all the choices, so this must come after the
  // loop.
  question.listLimit = draft.listLimit.value_or(static_cast<uint16_t>(question.choices.size()));
  question.listDelta = draft.listDelta.value_or(kDefaultChoiceListDelta);
  return question;
}

// Finds the piece a name or a number (counting from 1) stands for.
class PieceNames {
 public:
  PieceNames(const std::vector<DraftPiece>& pieces, Diagnostics& errors) : count_(pieces.size()) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::string& name = pieces[i].piece.name;
      if (name.empty()) continue;
      // emplace keeps the entry already there, so after the error a doubled name still stands for
      // the first piece that has it.
      if (!byName_.emplace(name, i).second)
        addError(errors, pieces[i].piece.pos, "there are two pieces named \"" + name + "\" in this question");
    }
  }

  // Gives the index counting from 0, or nothing after adding an error. The word must not be empty,
  // as errors take the place of its first character.
  std::optional<uint16_t> find(const SourceText& word, Diagnostics& errors) const {
    std::string name = toUtf8(word);
    // A word that reads as a number is taken as a position and not looked up among the names: "3"
    // gives index 2.
    if (std::optional<int64_t> number = numberIn(name)) {
      // Testing for 1 first keeps negative numbers away from the unsigned comparison.
      if (*number >= 1 && static_cast<size_t>(*number) <= count_) return static_cast<uint16_t>(*number - 1);
      addError(errors, word.front().pos,
               "there is no piece " + name + ": the question has " + std::to_string(count_) +
                   (count_ == 1 ? " piece" : " pieces"));
      return std::nullopt;
    }
    auto it = byName_.find(name);
    if (it != byName_.end()) return static_cast<uint16_t>(it->second);
    addError(errors, word.front().pos, "there is no piece \"" + name + "\" in this question");
    return std::nullopt;
  }

 private:
  size_t count_;
  std::map<std::string, size_t> byName_;
};

std::vector<uint16_t> rootsOf(const QuestionDraft& draft, const TransformQuestion& question, const PieceNames& names,
                              Diagnostics& errors) {
  std::vector<uint16_t> roots;
  if (draft.starts) {
    // "none" has this meaning only as the single word; among others it is looked up as a piece.
    bool none = draft.starts->size() == 1 && normalizedName(draft.starts->front()) == "none";
    if (!none)
      for (const SourceText& word : *draft.starts)
        if (auto index = names.find(word, errors)) roots.push_back(*index);
    return roots;
  }
  std::vector<bool> led(question.pieces.size(), false);
  for (const Piece& piece : question.pieces)
    for (uint16_t next : piece.next) led[next] = true;
  for (size_t i = 0; i < led.size(); ++i)
    if (!led[i]) roots.push_back(static_cast<uint16_t>(i));
  return roots;
}

TransformQuestion buildTransform(const QuestionDraft& draft, const TextEncoder& encoder, Diagnostics& errors) {
  TransformQuestion question;
  question.text = encoder.text(draft.text, errors);
  // Built from the whole draft before the loop, so a piece can name one that comes after it.
  PieceNames names(draft.pieces, errors);
  for (size_t i = 0; i < draft.pieces.size(); ++i) {
    const PieceDraft& source = draft.pieces[i].piece;
    Piece piece;
    piece.pos = source.pos;
    // An unnamed piece is called by its number from 1, the same number that PieceNames accepts for
    // it.
    piece.name = source.name.empty() ? std::to_string(i + 1) : source.name;
    piece.score = source.score;
    piece.group = source.group;
    for (const SourceText& wording : source.alternatives) piece.alternatives.push_back(encoder.answer(wording, errors));
    // The next piece on the answer line comes first, ahead of the successors the source names.
    if (draft.pieces[i].chainNext) piece.next.push_back(static_cast<uint16_t>(*draft.pieces[i].chainNext));
    for (const SourceText& word : source.successors)
      if (auto index = names.find(word, errors)) piece.next.push_back(*index);
    // The default is the number of links, so both kinds must have been added before.
    piece.nextCapacity = source.capacity.value_or(static_cast<uint16_t>(piece.next.size()));
    question.pieces.push_back(std::move(piece));
  }
  if (question.pieces.empty() && !draft.starts)
    addError(errors, draft.pos,
             "the question has no answer: add an \"answer:\" line (or \"starts: none\" to accept every answer)");
  // Needs the links of all the pieces, as the roots may be worked out from them.
  question.roots = rootsOf(draft, question, names, errors);
  // Tells roots the source gave, even "none", from roots worked out here; the list alone would not
  // show it.
  question.rootsGiven = draft.starts.has_value();
  question.rootCapacity = draft.startCapacity.value_or(static_cast<uint16_t>(question.roots.size()));
  return question;
}

}  // namespace

Question buildQuestion(const QuestionDraft& draft, const Exercise& exercise, const ExerciseDefaults& defaults,
                       const TextEncoder& encoder, Diagnostics& errors) {
  Question question;
  question.pos = draft.pos;
  question.layout = resolveLayout(draft.layout, exercise, defaults);
  // The places are resolved by the same order of preference as the values, so a message about a
  // setting can point to where it was given.
  question.places = resolvePlaces(draft.layout.places, defaults.layout.places, draft.pos);
  switch (exercise.kind) {
    case ExerciseKind::gapFill:
      question.body = buildGapFill(draft, defaults, encoder, errors);
      break;
    case ExerciseKind::multiChoice:
      question.body = buildMultiChoice(draft, encoder, errors);
      break;
    case ExerciseKind::transform:
      question.body = buildTransform(draft, encoder, errors);
      break;
  }
  return question;
}

}  // namespace booksource
