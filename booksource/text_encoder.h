// Source texts into the bytes of the book's code page. Before the page is
// chosen, the same calls only note the characters the book stores, so that
// the choice sees exactly what building the book would convert.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "booksource/page_choice.h"
#include "booksource/source_diagnostic.h"
#include "booksource/source_text.h"
#include "codec/code_page.h"

namespace booksource {

class TextEncoder {
 public:
  // Notes every character into `survey`; the texts come out with '?' for
  // each character beyond ASCII.
  explicit TextEncoder(CharacterSurvey& survey);
  // Converts into the chosen page. A character the page lacks is an error
  // where it stands, except the characters the choice has already named.
  explicit TextEncoder(const PageChoice& choice);

  const codec::CodePage& page() const { return *page_; }

  // A text as the book shows it. Typographic marks the page lacks (’ “ – …
  // œ, the non-breaking space) become their plain forms with one warning
  // for the text; any other character the page lacks is reported.
  std::string text(const SourceText& text, Diagnostics& errors) const;
  // The same for an answer, which the learner types or picks: typographic
  // marks (’ “ – … and the like) become the plain forms the learner types
  // (' " - ...), with a warning at the first of them. A mark written by its
  // number (\{2019}) is kept.
  std::string answer(const SourceText& text, Diagnostics& errors) const;

 private:
  std::optional<uint8_t> byteOf(const SourceChar& c, Diagnostics& errors) const;

  const codec::CodePage* page_ = &codec::cp437();
  CharacterSurvey* survey_ = nullptr;
  bool named_ = false;
  std::set<char32_t> told_;
};

}  // namespace booksource
