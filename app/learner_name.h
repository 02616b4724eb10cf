// The learner's name on the screen: an input line holds the bytes of its
// code page (437, or the page of the book in front), the preferences and
// reports UTF-8. A name with letters the line cannot show stays as it was
// unless the learner edits it.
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
// Shows the name in the line, in the line's code page: the nearest letter
// for one the page lacks (Ł as L), '?' where nothing is near.
void showName(TInputLine& line, const std::string& utf8);
// What the learner left in the line, as UTF-8: `shown` itself when the
// line still shows it unchanged.
std::string nameIn(TInputLine& line, const std::string& shown);

struct NameChoice {
  std::string name;  // UTF-8, may be empty
  bool remember = true;
};
// Asks for the learner's name before a report is saved, offering to
// remember it; nothing when the learner cancels. The name is typed in the
// letters of the book in front, so that a Polish learner beside a Polish
// book can type Łucja.
std::optional<NameChoice> askLearnerName(TGapFillAp& app);
