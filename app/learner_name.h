// The learner's name on the screen: an input line holds the bytes of its
// code page (437, or the page of the book in front), the preferences and
// reports UTF-8. A name with letters the line cannot show stays as it was
// unless the learner edits it.
#pragma once

#include <optional>
#include <string>

#include "codec/code_page.h"

class TGapFillAp;

// The name as an input line of `page` shows it: the nearest letter for one
// the page lacks (Ł as L), '?' where nothing is near.
std::string nameForInputLine(const std::string& utf8, const codec::CodePage& page = codec::cp437());
// What the learner left in the input line, as UTF-8: `original` itself
// when the line still shows it unchanged.
std::string nameFromInputLine(const std::string& typed, const std::string& original,
                              const codec::CodePage& page = codec::cp437());

struct NameChoice {
  std::string name;  // UTF-8, may be empty
  bool remember = true;
};
// Asks for the learner's name before a report is saved, offering to
// remember it; nothing when the learner cancels. The name is typed in the
// letters of the book in front, so that a Polish learner beside a Polish
// book can type Łucja.
std::optional<NameChoice> askLearnerName(TGapFillAp& app);
