// The learner's name on the screen: the framework's input lines hold code
// page 437, the preferences and reports UTF-8. A name with letters the
// screen cannot show stays as it was unless the learner edits it.
#pragma once

#include <optional>
#include <string>

class TGapFillAp;
class TGroup;
class TInputLine;
class TRect;

// The "Your name:" input line of a dialog at `bounds` (one row), with its
// label on the row above.
TInputLine* insertNameLine(TGroup& dialog, const TRect& bounds);
// Shows the name in the line ('?' for what the screen cannot show).
void showName(TInputLine& line, const std::string& utf8);
// What the learner left in the line, as UTF-8: `shown` itself when the
// line still shows it unchanged.
std::string nameIn(TInputLine& line, const std::string& shown);

struct NameChoice {
  std::string name;  // UTF-8, may be empty
  bool remember = true;
};
// Asks for the learner's name before a report is saved, offering to
// remember it; nothing when the learner cancels.
std::optional<NameChoice> askLearnerName(TGapFillAp& app);
