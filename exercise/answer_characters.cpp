/*
 * Collects the non-ASCII bytes of an exercise's accepted answers into a table of flags, then turns
 * the table into a sorted string. The table makes each byte appear once, however many answers use
 * it.
 */
#include "exercise/answer_characters.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "codec/plain_forms.h"
#include "exercise/gap_fill_question.h"
#include "exercise/list_exercise.h"
#include "exercise/transform_question.h"

namespace {

using Seen = std::array<bool, 256>;

void note(const VKStrings::StringSet& texts, Seen& seen) {
  for (int i = 0; i < texts.getCount(); ++i) {
    const char* text = texts.at(i);
    for (int k = 0; k < texts.lengthAt(i); ++k) {
      // Unsigned before it is used as an index: a plain char may be negative for these bytes.
      const auto byte = static_cast<uint8_t>(text[k]);
      if (byte >= 0x80) seen[byte] = true;
    }
  }
}

// A question of any other class, or one without data, adds nothing.
void noteAnswers(const ListQstnBase& question, Seen& seen) {
  if (const auto* gaps = dynamic_cast<const GapFillQstn*>(&question)) {
    if (gaps->data == nullptr) return;
    for (int g = 0; g < gaps->data->gaps.getCount(); ++g) note(gaps->data->gaps.at(g)->answers, seen);
  } else if (const auto* transform = dynamic_cast<const TransformQstn*>(&question)) {
    if (transform->data == nullptr) return;
    for (int b = 0; b < transform->data->blockCount(); ++b)
      if (const TransformBlock* block = transform->data->blockAt(b)) note(block->alternatives, seen);
  }
}

}  // namespace

std::string answerCharacters(const ListExBase& exercise, const codec::CodePage& page) {
  Seen seen{};
  for (int q = 0; q < exercise.questionCount; ++q)
    if (const ListQstnBase* question = exercise.questionAt(q)) noteAnswers(*question, seen);
  std::string found;
  for (int b = 0x80; b < 0x100; ++b)
    if (seen[static_cast<size_t>(b)]) found += static_cast<char>(b);
  // Small letters, capitals, then the rest; within each by the letter
  // under the accent, then by the character itself.
  auto order = [&page](char c) {
    const auto byte = static_cast<uint8_t>(c);
    const char32_t shown = page.toUnicode(byte);
    // A letter that is its own small form gets 0, a letter with a different small form 1, a
    // non-letter 2.
    const int group = !page.isLetter(byte) ? 2 : page.smallLetterOf(byte) != byte ? 1 : 0;
    // The base letter is taken from the small form, so capitals follow the same order as small
    // letters. The shown character settles ties between letters with one base.
    return std::make_tuple(group, codec::baseLetterOf(page.toUnicode(page.smallLetterOf(byte))), shown);
  };
  std::stable_sort(found.begin(), found.end(), [&order](char a, char b) { return order(a) < order(b); });
  return found;
}
