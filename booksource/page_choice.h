// Choosing a book's code page: the page its source names, or else the
// first page, in the order codec::codePages() gives, that holds every
// character the book stores. The source is read once to note those
// characters, then again to build the book in the page chosen.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "booksource/source_diagnostic.h"
#include "codec/code_page.h"

namespace booksource {

// The characters beyond ASCII that a book's texts store, each with where
// it stands first and the first few lines it is on.
class CharacterSurvey {
 public:
  static constexpr std::size_t keptLines = 3;

  struct Use {
    SourcePos first;
    std::vector<int> lines;  // at most keptLines, in the order met
    std::size_t lineCount = 0;
  };

  void note(char32_t c, SourcePos pos);
  const std::map<char32_t, Use>& characters() const { return uses_; }

 private:
  std::map<char32_t, Use> uses_;
};

struct PageChoice {
  const codec::CodePage* page = &codec::cp437();
  bool named = false;  // the source named the page
  // Characters the error below names, which the book's texts then leave
  // out without another word.
  std::set<char32_t> told;
  // When no page holds every character: why, with the characters that keep
  // the nearest pages out.
  std::optional<Diagnostic> problem;
};

// `named` is the page the source's setting names, if it names one.
PageChoice choosePage(const CharacterSurvey& survey, const codec::CodePage* named);

// The characters of the survey `page` lacks.
std::vector<char32_t> missingFrom(const codec::CodePage& page, const CharacterSurvey& survey);

// True when some page a book can use holds `c`.
bool inSomePage(char32_t c);

// "852 (Central European)".
std::string describePage(const codec::CodePage& page);

}  // namespace booksource
