// Help contexts of the program. A help context names the thing that has the
// focus (a window, dialog, control or menu item); it selects the status-line
// hint and the help topic shown for it. Context 0, the framework's
// hcNoContext, is the topic on using help; it is listed in the name table
// below but defined by the framework.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Help topics that are not the context of any view.
constexpr uint16_t hcIndexTopic = 1000;  // the contents of the help file
constexpr uint16_t hcHowToTopic = 2046;  // how to use the program
constexpr uint16_t hcExerciseKeysTopic = 2050;
constexpr uint16_t hcGapFillTopic = 2051;
constexpr uint16_t hcMultiChoiceTopic = 2052;
constexpr uint16_t hcTransformTopic = 2053;
constexpr uint16_t hcMarkingTopic = 2054;
constexpr uint16_t hcCountdownTopic = 2055;
constexpr uint16_t hcAnswerBoxesTopic = 2056;
constexpr uint16_t hcWindowsTopic = 2057;
constexpr uint16_t hcKeysTopic = 2058;
constexpr uint16_t hcTypingLettersTopic = 2093;  // dead keys, compose keys and Insert character

// Windows and dialogs.
constexpr uint16_t hcExerciseWindow = 1003;
constexpr uint16_t hcTimerDialog = 1004;  // "You have run out of time"
// An exercise window whose answers use characters beyond ASCII, those
// Insert character lists: its status line shows that key.
constexpr uint16_t hcLettersExerciseWindow = 1005;
constexpr uint16_t hcHelpDialog = 2015;  // the modal help dialog
constexpr uint16_t hcBookDialog = 2016;  // "Contents of Book"
constexpr uint16_t hcBookList = 2017;
constexpr uint16_t hcOpenExercise = 2018;
constexpr uint16_t hcCloseBookButton = 2019;

// File menu.
constexpr uint16_t hcFileMenu = 2021;
constexpr uint16_t hcOpenBook = 2022;
constexpr uint16_t hcCloseBook = 2023;
constexpr uint16_t hcChangeDir = 2024;
constexpr uint16_t hcExit = 2025;
constexpr uint16_t hcAbout = 2026;  // also the About box

// Window menu.
constexpr uint16_t hcWindowMenu = 2027;
constexpr uint16_t hcSizeMove = 2028;
constexpr uint16_t hcZoom = 2029;
constexpr uint16_t hcTile = 2030;
constexpr uint16_t hcCascade = 2031;
constexpr uint16_t hcNext = 2032;
constexpr uint16_t hcPrev = 2033;
constexpr uint16_t hcClose = 2034;
constexpr uint16_t hcCloseAll = 2035;

// Options menu; Multi Choice and Transform share hcExOptions.
constexpr uint16_t hcOptionsMenu = 2036;
constexpr uint16_t hcGapFillOptions = 2037;
constexpr uint16_t hcScreenOptions = 2038;
constexpr uint16_t hcExOptions = 2086;

// Mark menu.
constexpr uint16_t hcMarkMenu = 2039;
constexpr uint16_t hcMarkAll = 2040;
constexpr uint16_t hcMarkCurrent = 2041;
constexpr uint16_t hcClearMarks = 2042;
constexpr uint16_t hcInsertCharacter = 2090;  // also the Insert character dialog

// Help menu.
constexpr uint16_t hcHelpMenu = 2043;
constexpr uint16_t hcHelpOnHelp = 2044;
constexpr uint16_t hcHelpHowTo = 2045;
constexpr uint16_t hcHelpIndex = 2047;
constexpr uint16_t hcHelpPrevious = 2048;

// Options dialogs of the exercise kinds.
constexpr uint16_t hcOptionsDialog = 2060;
constexpr uint16_t hcGapFillMode = 2061;
constexpr uint16_t hcTimerCheck = 2064;
constexpr uint16_t hcLettersInput = 2065;
constexpr uint16_t hcWordsInput = 2066;
constexpr uint16_t hcMinutesInput = 2067;

// Buttons shared by many dialogs.
constexpr uint16_t hcOKButton = 2068;
constexpr uint16_t hcCancelButton = 2069;
constexpr uint16_t hcMessageBox = 2070;  // message boxes and the error dialog
constexpr uint16_t hcShowButton = 2078;

// The Gap Fill pick list.
constexpr uint16_t hcPickListDialog = 2062;
constexpr uint16_t hcPickList = 2072;
constexpr uint16_t hcPickInsert = 2073;
constexpr uint16_t hcPickMove = 2074;  // both Up and Down

// Marking dialogs.
constexpr uint16_t hcMarksDialog = 2075;
constexpr uint16_t hcPartList = 2076;  // the list of wrong answers
constexpr uint16_t hcRWDialog = 2077;  // "Correct!" / "Incorrect!"

// The modal help dialog and its controls.
constexpr uint16_t hcHelpDialogBox = 2079;
constexpr uint16_t hcHelpViewer = 2080;
constexpr uint16_t hcCrossRefButton = 2081;
constexpr uint16_t hcPreviousButton = 2082;
constexpr uint16_t hcContentsButton = 2083;
constexpr uint16_t hcIndexButton = 2084;

// The modeless help window.
constexpr uint16_t hcHelpWindow = 2088;

// Keeping answers and saving results.
constexpr uint16_t hcSaveResults = 2049;  // File / Save results...
constexpr uint16_t hcPreferences = 2059;  // Options / Preferences...
constexpr uint16_t hcPreferencesDialog = 2063;
constexpr uint16_t hcKeepAnswersCheck = 2071;
constexpr uint16_t hcClearAnswersButton = 2085;
constexpr uint16_t hcKeepingTopic = 2087;  // keeping answers and results
constexpr uint16_t hcNameInput = 2097;     // "Your name", in the preferences and before a report
constexpr uint16_t hcNameDialog = 2098;    // the name asked for before a report is saved
constexpr uint16_t hcRememberNameCheck = 2099;

// Reading and seeing the screen.
constexpr uint16_t hcReadingChecks = 2100;  // "Screen reader", "Blinking countdown"
constexpr uint16_t hcColoursRadio = 2101;
constexpr uint16_t hcAccessibilityTopic = 2102;

// Coming back to a book: Try again, attempts and the review of mistakes.
constexpr uint16_t hcTryAgain = 2103;        // Mark / Try again
constexpr uint16_t hcReviewMistakes = 2104;  // Mark / Review mistakes...
constexpr uint16_t hcReviewButton = 2105;    // "Review: N questions due" in the contents
constexpr uint16_t hcReviewDialog = 2106;
constexpr uint16_t hcReviewList = 2107;
constexpr uint16_t hcReviewTopic = 2108;  // attempts and the review of mistakes

struct HelpContextName {
  std::string_view name;
  uint16_t value;
};

// Every help context by its symbolic name, for tools that read names from
// text sources. Sorted by value.
inline constexpr HelpContextName helpContextNames[] = {
    {"hcNoContext", 0},
    {"hcIndexTopic", hcIndexTopic},
    {"hcExerciseWindow", hcExerciseWindow},
    {"hcTimerDialog", hcTimerDialog},
    {"hcLettersExerciseWindow", hcLettersExerciseWindow},
    {"hcHelpDialog", hcHelpDialog},
    {"hcBookDialog", hcBookDialog},
    {"hcBookList", hcBookList},
    {"hcOpenExercise", hcOpenExercise},
    {"hcCloseBookButton", hcCloseBookButton},
    {"hcFileMenu", hcFileMenu},
    {"hcOpenBook", hcOpenBook},
    {"hcCloseBook", hcCloseBook},
    {"hcChangeDir", hcChangeDir},
    {"hcExit", hcExit},
    {"hcAbout", hcAbout},
    {"hcWindowMenu", hcWindowMenu},
    {"hcSizeMove", hcSizeMove},
    {"hcZoom", hcZoom},
    {"hcTile", hcTile},
    {"hcCascade", hcCascade},
    {"hcNext", hcNext},
    {"hcPrev", hcPrev},
    {"hcClose", hcClose},
    {"hcCloseAll", hcCloseAll},
    {"hcOptionsMenu", hcOptionsMenu},
    {"hcGapFillOptions", hcGapFillOptions},
    {"hcScreenOptions", hcScreenOptions},
    {"hcMarkMenu", hcMarkMenu},
    {"hcMarkAll", hcMarkAll},
    {"hcMarkCurrent", hcMarkCurrent},
    {"hcClearMarks", hcClearMarks},
    {"hcHelpMenu", hcHelpMenu},
    {"hcHelpOnHelp", hcHelpOnHelp},
    {"hcHelpHowTo", hcHelpHowTo},
    {"hcHowToTopic", hcHowToTopic},
    {"hcHelpIndex", hcHelpIndex},
    {"hcHelpPrevious", hcHelpPrevious},
    {"hcSaveResults", hcSaveResults},
    {"hcExerciseKeysTopic", hcExerciseKeysTopic},
    {"hcGapFillTopic", hcGapFillTopic},
    {"hcMultiChoiceTopic", hcMultiChoiceTopic},
    {"hcTransformTopic", hcTransformTopic},
    {"hcMarkingTopic", hcMarkingTopic},
    {"hcCountdownTopic", hcCountdownTopic},
    {"hcAnswerBoxesTopic", hcAnswerBoxesTopic},
    {"hcWindowsTopic", hcWindowsTopic},
    {"hcKeysTopic", hcKeysTopic},
    {"hcPreferences", hcPreferences},
    {"hcOptionsDialog", hcOptionsDialog},
    {"hcGapFillMode", hcGapFillMode},
    {"hcPickListDialog", hcPickListDialog},
    {"hcPreferencesDialog", hcPreferencesDialog},
    {"hcTimerCheck", hcTimerCheck},
    {"hcLettersInput", hcLettersInput},
    {"hcWordsInput", hcWordsInput},
    {"hcMinutesInput", hcMinutesInput},
    {"hcOKButton", hcOKButton},
    {"hcCancelButton", hcCancelButton},
    {"hcMessageBox", hcMessageBox},
    {"hcKeepAnswersCheck", hcKeepAnswersCheck},
    {"hcPickList", hcPickList},
    {"hcPickInsert", hcPickInsert},
    {"hcPickMove", hcPickMove},
    {"hcMarksDialog", hcMarksDialog},
    {"hcPartList", hcPartList},
    {"hcRWDialog", hcRWDialog},
    {"hcShowButton", hcShowButton},
    {"hcHelpDialogBox", hcHelpDialogBox},
    {"hcHelpViewer", hcHelpViewer},
    {"hcCrossRefButton", hcCrossRefButton},
    {"hcPreviousButton", hcPreviousButton},
    {"hcContentsButton", hcContentsButton},
    {"hcIndexButton", hcIndexButton},
    {"hcClearAnswersButton", hcClearAnswersButton},
    {"hcExOptions", hcExOptions},
    {"hcKeepingTopic", hcKeepingTopic},
    {"hcHelpWindow", hcHelpWindow},
    {"hcInsertCharacter", hcInsertCharacter},
    {"hcTypingLettersTopic", hcTypingLettersTopic},
    {"hcNameInput", hcNameInput},
    {"hcNameDialog", hcNameDialog},
    {"hcRememberNameCheck", hcRememberNameCheck},
    {"hcReadingChecks", hcReadingChecks},
    {"hcColoursRadio", hcColoursRadio},
    {"hcAccessibilityTopic", hcAccessibilityTopic},
    {"hcTryAgain", hcTryAgain},
    {"hcReviewMistakes", hcReviewMistakes},
    {"hcReviewButton", hcReviewButton},
    {"hcReviewDialog", hcReviewDialog},
    {"hcReviewList", hcReviewList},
    {"hcReviewTopic", hcReviewTopic},
};

// The value of a symbolic help-context name; nothing for an unknown name.
constexpr std::optional<uint16_t> helpContextByName(std::string_view name) {
  for (const HelpContextName& entry : helpContextNames) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The symbolic name of a help context; empty for a number without a name.
constexpr std::string_view helpContextName(uint16_t value) {
  for (const HelpContextName& entry : helpContextNames) {
    if (entry.value == value) return entry.name;
  }
  return {};
}
