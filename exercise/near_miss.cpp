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

uint8_t folded(NearMiss kind, uint8_t byte, const codec::CodePage& page) {
  switch (kind) {
    case NearMiss::capitals:
      return page.smallLetterOf(byte);
    case NearMiss::accents:
      return page.plainLetterOf(byte);
    case NearMiss::quotes:
      return isQuoteMark(byte, page) ? '\'' : byte;
    default:
      return byte;
  }
}

}  // namespace

std::string foldedFor(NearMiss kind, std::string_view text, const codec::CodePage& page) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(folded(kind, static_cast<uint8_t>(c), page));
  return out;
}

NearMiss nearMissOf(std::string_view typed, const VKStrings::StringSet& answers, const codec::CodePage& page) {
  for (int i = 0; i < answers.getCount(); ++i)
    if (typed == answers.at(i)) return NearMiss::none;
  for (NearMiss kind : nearMissKinds) {
    const std::string folded = foldedFor(kind, typed, page);
    for (int i = 0; i < answers.getCount(); ++i)
      if (folded == foldedFor(kind, answers.at(i), page)) return kind;
  }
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
