// The player as orvado-classroom runs it for one learner: books only from
// the class's books folder, no Change Dir, answers always kept, Save results
// only into the learner's own folder, and every Mark all and Save results
// handed in to the folder the server reads the class's results from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class TFileDialog;
class TGapFillAp;

struct ClassroomMode {
  std::filesystem::path books;    // $ORVADO_BOOKS
  std::filesystem::path learner;  // $HOME: Save results writes here only
  std::filesystem::path handIn;   // $ORVADO_HAND_IN
  std::string learnerName;        // $ORVADO_LEARNER, as the learner logged in
};

// Null outside the classroom.
const ClassroomMode* classroomMode();
// Reads the folders from the environment; empty, or why the player cannot
// start in the classroom (the server sets them all).
std::string enterClassroomMode();
void leaveClassroomMode();

// At start-up: Change Dir off, keeping on.
void applyClassroomMode(TGapFillAp& app);
// The file dialogs of Open Book and Save results kept inside their folder
// (which they then show); false outside the classroom.
bool fenceToBooks(TFileDialog& dialog);
bool fenceToLearnerFolder(TFileDialog& dialog);
// Writes the report of the open (or last) book to the hand-in folder, as
// <book file's name>.csv; silent when no answer is checked. An empty
// string, or why it could not be written.
std::string handInResults(TGapFillAp& app);
// The file name a book's report is handed in under.
std::string handInName(const std::filesystem::path& bookFile);
