#include "exercise/near_miss.h"

#include "codec/plain_forms.h"

namespace {

// Every mark a learner or a book may use for an apostrophe or quotation:
// the ASCII ones and those of the page whose plain form is one of them
// (’ and „ in 1250 and 1252).
bool isQuoteMark(uint8_t byte, const codec::CodePage& page) {
  if (byte == '\'' || byte == '"' || byte == '`') return true;
  if (byte < 0x80) return false;
  const std::string_view plain = codec::plainFormOf(page.toUnicode(byte));
  return plain == "'" || plain == "\"";
}

// Whether `other` is `letter` written the other way: its capital or its
// small letter. Both tables are asked, as neither holds every pair: ς's
// capital is Σ, but Σ's small letter is σ; İ's small letter is i, but i's
// capital is I.
bool isOtherCaseOf(uint8_t other, uint8_t letter, const codec::CodePage& page) {
  return page.capitalLetterOf(letter) == other || page.smallLetterOf(letter) == other;
}

bool alike(NearMiss kind, uint8_t typed, uint8_t answer, const codec::CodePage& page) {
  if (typed == answer) return true;
  switch (kind) {
    case NearMiss::capitals:
      return isOtherCaseOf(typed, answer, page) || isOtherCaseOf(answer, typed, page);
    case NearMiss::accents:
      return page.plainLetterOf(typed) == page.plainLetterOf(answer);
    case NearMiss::quotes:
      return isQuoteMark(typed, page) && isQuoteMark(answer, page);
    default:
      return false;
  }
}

// `wording` against `text` from `at`, where the text has room for it.
bool alikeAt(NearMiss kind, std::string_view text, std::size_t at, std::string_view wording,
             const codec::CodePage& page) {
  for (std::size_t i = 0; i < wording.size(); ++i)
    if (!alike(kind, static_cast<uint8_t>(text[at + i]), static_cast<uint8_t>(wording[i]), page)) return false;
  return true;
}

}  // namespace

bool sameApartFrom(NearMiss kind, std::string_view typed, std::string_view answer, const codec::CodePage& page) {
  return typed.size() == answer.size() && alikeAt(kind, typed, 0, answer, page);
}

std::size_t findApartFrom(NearMiss kind, std::string_view text, std::string_view wording, std::size_t from,
                          const codec::CodePage& page) {
  if (kind == NearMiss::none) return text.find(wording, from);
  if (from > text.size() || wording.size() > text.size() - from) return std::string_view::npos;
  for (std::size_t at = from; at <= text.size() - wording.size(); ++at)
    if (alikeAt(kind, text, at, wording, page)) return at;
  return std::string_view::npos;
}

NearMiss nearMissOf(std::string_view typed, const VKStrings::StringSet& answers, const codec::CodePage& page) {
  for (int i = 0; i < answers.getCount(); ++i)
    if (typed == answers.at(i)) return NearMiss::none;
  for (NearMiss kind : nearMissKinds)
    for (int i = 0; i < answers.getCount(); ++i)
      if (sameApartFrom(kind, typed, answers.at(i), page)) return kind;
  return NearMiss::none;
}

const char* nearMissAdvice(NearMiss kind) {
  switch (kind) {
    case NearMiss::capitals:
      return "Check the capital letters.";
    case NearMiss::accents:
      return "Check the accents.";
    case NearMiss::quotes:
      return "Check the apostrophes and quotation marks.";
    default:
      return "";
  }
}
