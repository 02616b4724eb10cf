// The learner's name on the screen: the framework's input lines hold code
// page 437, the preferences and reports UTF-8. A name with letters the
// screen cannot show stays as it was unless the learner edits it.
#pragma once

#include <optional>
#include <string>

class TGapFillAp;

// The name as an input line shows it ('?' for what it cannot show).
std::string nameForInputLine(const std::string& utf8);
// What the learner left in the input line, as UTF-8: `original` itself
// when the line still shows it unchanged.
std::string nameFromInputLine(const std::string& cp437, const std::string& original);

struct NameChoice {
  std::string name;  // UTF-8, may be empty
  bool remember = true;
};
// Asks for the learner's name before a report is saved, offering to
// remember it; nothing when the learner cancels.
std::optional<NameChoice> askLearnerName(TGapFillAp& app);
