// The program's own event class and commands. Commands below 256 can be
// disabled through the framework's command set; the others cannot. They live
// in the global namespace beside the framework's own commands (cmOK, cmQuit).
#pragma once

#include <cstdint>

// Timer event class, produced about once a second by the application.
constexpr uint16_t evTimer = 0x0400;

constexpr uint16_t cmTimerTick = 13000;  // command of an evTimer event; infoLong = tick count

constexpr uint16_t cmOpenBook = 150;
constexpr uint16_t cmCloseBook = 152;
constexpr uint16_t cmMarkAll = 155;
constexpr uint16_t cmMarkCurrent = 156;
constexpr uint16_t cmClearMarks = 157;
// Mark / Insert character... (F2): a letter the keyboard lacks into the
// current answer space.
constexpr uint16_t cmInsertCharacter = 159;
constexpr uint16_t cmCloseAll = 161;
constexpr uint16_t cmCrossRef = 162;
constexpr uint16_t cmTryAgain = 163;        // Mark / Try again: the exercise starts afresh
constexpr uint16_t cmReviewMistakes = 164;  // Mark / Review mistakes..., and the contents' Review button

constexpr uint16_t cmInsertWindow = 13500;
constexpr uint16_t cmAbout = 13501;
// Posted once as the application starts: the About box, then what start-up
// has to report, then the book named on the command line.
constexpr uint16_t cmStartUp = 13530;
constexpr uint16_t cmPickInsert = 13505;
constexpr uint16_t cmWindowClosing = 13507;
constexpr uint16_t cmShow = 13508;
constexpr uint16_t cmGapFillOptions = 13509;
constexpr uint16_t cmMultiChoiceOptions = 13510;
constexpr uint16_t cmTransformOptions = 13511;
constexpr uint16_t cmPosterText = 13514;
constexpr uint16_t cmScreenOptions = 13515;
constexpr uint16_t cmPickUp = 13516;
constexpr uint16_t cmPickDown = 13517;
constexpr uint16_t cmPickListClosing = 13518;
constexpr uint16_t cmQueryClass = 13519;
constexpr uint16_t cmTimeUp = 13520;
constexpr uint16_t cmHelpIndex = 13521;
constexpr uint16_t cmHelpPrevious = 13522;
constexpr uint16_t cmHelpOnHelp = 13523;
constexpr uint16_t cmHelpHowTo = 13524;
constexpr uint16_t cmLoadHints = 13525;
constexpr uint16_t cmListItemFocused = 13527;

// Keeping answers and reporting results.
constexpr uint16_t cmExerciseMarked = 13540;  // broadcast: infoPtr = the exercise view whose marks changed
constexpr uint16_t cmSaveResults = 13541;     // File / Save results...
constexpr uint16_t cmPreferences = 13542;     // Options / Preferences...
constexpr uint16_t cmClearAnswers = 13543;    // the preferences dialog's "Clear my answers"
// Broadcast: infoPtr = the exercise view that started again (Try again).
constexpr uint16_t cmExerciseRestarted = 13546;

// Sent to the status line: infoPtr is a short text it shows for about two
// seconds in place of its items and hint (why a key was refused).
constexpr uint16_t cmStatusMessage = 13545;
