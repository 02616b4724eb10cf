/*
 * Splits the text of gaps, choices and pieces into drafts, keeping source positions so that errors
 * point at the right character. Each parser first cuts off the outermost part, a # text or a ->
 * list, then the settings in brackets, and last splits the wordings at slashes; this order decides
 * which part a special character belongs to. Errors are added to the caller's list and parsing
 * goes on, so a draft always comes back, and after an error it may be incomplete.
 */
#include "booksource/inline_syntax.h"

#include "booksource/setting_values.h"
#include "booksource/source_lines.h"

namespace booksource {
namespace {

// `settings` is absent when there is no opening bracket or it is never closed; "[]" gives settings
// that are present but empty, which readGapSettings rejects and readPieceSettings accepts.
struct WithSettings {
  SourceText main;
  std::optional<SourceText> settings;
};

// Separates "text [settings]"; nothing may follow the closing bracket.
WithSettings splitSettings(const SourceText& text, Diagnostics& errors) {
  size_t open = findSpecial(text, U'[');
  if (open == std::string::npos) return {trimmed(text), std::nullopt};
  size_t close = findSpecial(text, U']', open);
  // The text before the bracket is kept, so that its wordings are still checked; what follows the
  // bracket is dropped.
  if (close == std::string::npos) {
    addError(errors, text[open].pos, "the [ here is not closed with ]");
    return {trimmed(slice(text, 0, open)), std::nullopt};
  }
  SourceText rest = trimmed(slice(text, close + 1, text.size()));
  if (!rest.empty()) addError(errors, rest.front().pos, "nothing may follow the settings in [ ]");
  return {trimmed(slice(text, 0, open)), slice(text, open + 1, close)};
}

// Alternatives separated by '/'; an empty one is an error (\{} writes one on
// purpose), reported at the separator before it when there is one.
std::vector<SourceText> alternativesOf(const SourceText& text, const std::string& what, const std::string& emptyHint,
                                       Diagnostics& errors) {
  std::vector<SourceText> out;
  // A wholly empty text gives no alternatives and no error, unlike an empty place between slashes.
  if (text.empty()) return out;
  size_t start = 0;
  SourcePos where = text.front().pos;
  // Runs one step past the end, so that the end closes the last alternative as a slash would. In
  // "a//b" the slash at 1 yields "a", the one at 2 finds nothing between them and reports at the
  // slash at 1, and the end at 4 yields "b".
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isSpecial(text[i], U'/')) continue;
    SourceText alternative = trimmed(slice(text, start, i));
    if (alternative.empty()) {
      addError(errors, where, "an empty " + what + emptyHint);
    } else {
      out.push_back(alternative);
    }
    if (i < text.size()) where = text[i].pos;
    start = i + 1;
  }
  return out;
}

// Takes exactly three words, as in "max length 20". A number outside 1 to 65535 leaves maxLength
// unset.
void readGapSettings(const SourceText& settings, GapDraft& gap, Diagnostics& errors) {
  std::vector<SourceText> words = wordsOf(settings);
  SourcePos where = startOf(settings, gap.pos);
  if (words.size() == 3 && normalizedName(words[0]) == "max" && normalizedName(words[1]) == "length") {
    if (auto n = readNumber(words[2], 1, 0xFFFF, "max length", where, errors)) gap.maxLength = *n;
    return;
  }
  addError(errors, where, "a gap's settings are [max length N]");
}

// The settings may come in any order. In "2 group 1" the 2 becomes the score, then "group" takes
// the 1 with it, so that it is not read as a second score. A repeated group or capacity replaces
// the earlier one, but a second score, or "group" as the last word, is an error that ends the
// reading with the values so far kept.
void readPieceSettings(const SourceText& settings, PieceDraft& piece, Diagnostics& errors) {
  std::vector<SourceText> words = wordsOf(settings);
  bool scoreSeen = false;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = normalizedName(words[i]);
    SourcePos where = words[i].front().pos;
    if ((word == "group" || word == "capacity") && i + 1 < words.size()) {
      auto n = readNumber(words[++i], 0, 0xFFFF, word, where, errors);
      if (n && word == "group") piece.group = *n;
      if (n && word == "capacity") piece.capacity = *n;
    } else if (numberIn(word) && !scoreSeen) {
      if (auto n = readNumber(words[i], -32768, 32767, "the points of a piece", where, errors)) piece.score = *n;
      scoreSeen = true;
    } else {
      addError(errors, where, "a piece's settings are its points, \"group N\" and \"capacity N\"");
      return;
    }
  }
}

PieceDraft parsePiece(const SourceText& content, SourcePos pos, Diagnostics& errors) {
  PieceDraft piece;
  piece.pos = startOf(content, pos);
  WithSettings parts = splitSettings(content, errors);
  piece.alternatives = alternativesOf(parts.main, "wording", "", errors);
  if (parts.settings) readPieceSettings(*parts.settings, piece, errors);
  return piece;
}

// Index of the arrow "->" that starts the list of following pieces.
size_t findArrow(const SourceText& text) {
  // Written as i + 1 < size() because size() - 1 would wrap around for an empty text.
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (isSpecial(text[i], U'-') && isSpecial(text[i + 1], U'>')) return i;
  return std::string::npos;
}

}  // namespace

GapDraft parseGap(const SourceText& content, SourcePos pos, Diagnostics& errors) {
  GapDraft gap;
  gap.pos = pos;
  // The # is looked for before the brackets, so a [ after it is part of the area's text. "went/had
  // gone [max length 20] #Past" gives the area "Past", two answers and a maximum of 20. A # with
  // nothing after it gives an area that is present but empty.
  size_t hash = findSpecial(content, U'#');
  if (hash != std::string::npos) gap.area = trimmed(slice(content, hash + 1, content.size()));
  WithSettings parts = splitSettings(slice(content, 0, hash), errors);
  gap.answers = alternativesOf(parts.main, "answer", ": write \\{} to accept an empty gap", errors);
  if (parts.settings) readGapSettings(*parts.settings, gap, errors);
  return gap;
}

// A choice has no settings, so brackets stay in its text. Without a # the explanation is empty,
// just as with a # that nothing follows. A choice without text is reported but still returned.
ChoiceDraft parseChoice(const SourceText& content, bool correct, SourcePos pos, Diagnostics& errors) {
  ChoiceDraft choice;
  choice.pos = pos;
  choice.correct = correct;
  size_t hash = findSpecial(content, U'#');
  choice.text = trimmed(slice(content, 0, hash));
  if (hash != std::string::npos) choice.explanation = trimmed(slice(content, hash + 1, content.size()));
  if (choice.text.empty()) addError(errors, pos, "a choice needs a text");
  return choice;
}

// The pieces get no names or successors here; their order in the result alone carries the
// sequence.
std::vector<PieceDraft> parseAnswerLine(const SourceText& content, SourcePos pos, Diagnostics& errors) {
  std::vector<PieceDraft> pieces;
  for (const SourceText& part : splitOn(content, U'|'))
    pieces.push_back(parsePiece(trimmed(part), startOf(part, pos), errors));
  return pieces;
}

// The arrow is cut off before parsePiece sees the text, otherwise "-> B" after a closing bracket
// would be reported as text following the settings. The position parsePiece found is replaced by
// the caller's `pos`. Successors stay as plain text here, so an unknown name goes unnoticed.
PieceDraft parseNamedPiece(const std::string& name, const SourceText& content, SourcePos pos, Diagnostics& errors) {
  size_t arrow = findArrow(content);
  PieceDraft piece = parsePiece(trimmed(slice(content, 0, arrow)), pos, errors);
  piece.name = name;
  piece.pos = pos;
  if (arrow != std::string::npos) {
    piece.successors = wordsOf(slice(content, arrow + 2, content.size()));
    if (piece.successors.empty()) addError(errors, content[arrow].pos, "-> must be followed by the names of pieces");
  }
  return piece;
}

}  // namespace booksource
