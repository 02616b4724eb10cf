// The menu bar, the status line and the desktop of the application.
#include "app/application.h"

#include "app/poster_desktop.h"
#include "help/hint_status_line.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace {

// Builds the File submenu on the heap and returns a reference to it; `+` appends each item, so the
// written order is the screen order. The letter between tildes is the item's hot key within the
// open menu. `updateCommands` keeps Open Book and Close Book opposite: with a book open only Close
// Book can be chosen.
TSubMenu& fileMenu() {
  return *new TSubMenu("~F~ile", kbAltF, hcFileMenu) +
         *new TMenuItem("~O~pen Book...", cmOpenBook, kbNoKey, hcOpenBook) +
         *new TMenuItem("~C~lose Book", cmCloseBook, kbNoKey, hcCloseBook) +
         *new TMenuItem("~S~ave results...", cmSaveResults, kbNoKey, hcSaveResults) + newLine() +
         *new TMenuItem("Change ~D~ir...", cmChangeDir, kbNoKey, hcChangeDir) +
         *new TMenuItem("~E~xit", cmQuit, kbAltX, hcExit, "Alt+X") + newLine() +
         *new TMenuItem("About...", cmAbout, kbNoKey, hcAbout);
}

// Hot letters must differ within one menu: "C~l~ear marks" uses l because "Mark ~c~urrent" already
// has c. The marking items and Insert character are enabled while an exercise window exists, but
// Review mistakes follows the open book instead.
TSubMenu& markMenu() {
  return *new TSubMenu("~M~ark", kbAltM, hcMarkMenu) +
         *new TMenuItem("~M~ark all", cmMarkAll, kbAltA, hcMarkAll, "Alt+A") +
         *new TMenuItem("Mark ~c~urrent", cmMarkCurrent, kbAltC, hcMarkCurrent, "Alt+C") + newLine() +
         *new TMenuItem("C~l~ear marks", cmClearMarks, kbNoKey, hcClearMarks) +
         *new TMenuItem("~T~ry again", cmTryAgain, kbNoKey, hcTryAgain) + newLine() +
         *new TMenuItem("~I~nsert character...", cmInsertCharacter, kbF2, hcInsertCharacter, "F2") + newLine() +
         *new TMenuItem("~R~eview mistakes...", cmReviewMistakes, kbNoKey, hcReviewMistakes);
}

// The three exercise kinds share one path: `handleDialogCommand` runs the kind's dialog and,
// unless it was cancelled, broadcasts the same command number to the open views.
TSubMenu& optionsMenu() {
  return *new TSubMenu("~O~ptions", kbAltO, hcOptionsMenu) +
         *new TMenuItem("~G~ap Fill...", cmGapFillOptions, kbNoKey, hcGapFillOptions) +
         *new TMenuItem("~M~ulti Choice...", cmMultiChoiceOptions, kbNoKey, hcExOptions) +
         *new TMenuItem("~T~ransform...", cmTransformOptions, kbNoKey, hcExOptions) + newLine() +
         *new TMenuItem("~S~creen", cmScreenOptions, kbNoKey, hcScreenOptions) +
         *new TMenuItem("~P~references...", cmPreferences, kbNoKey, hcPreferences);
}

TSubMenu& windowMenu() {
  // The last string, such as "Ctrl+F5", is only the text shown; the key code before it does the
  // work, so change both together. Close is not in the set `updateCommands` switches, while Close
  // all also stays enabled for an open book without exercise windows.
  return *new TSubMenu("~W~indow", kbAltW, hcWindowMenu) +
         *new TMenuItem("~S~ize/Move", cmResize, kbCtrlF5, hcSizeMove, "Ctrl+F5") +
         *new TMenuItem("~Z~oom", cmZoom, kbF5, hcZoom, "F5") +
         *new TMenuItem("C~a~scade", cmCascade, kbNoKey, hcCascade) +
         *new TMenuItem("~T~ile", cmTile, kbNoKey, hcTile) + *new TMenuItem("~N~ext", cmNext, kbF6, hcNext, "F6") +
         *new TMenuItem("~P~revious", cmPrev, kbShiftF6, hcPrev, "Shift+F6") +
         *new TMenuItem("~C~lose", cmClose, kbAltF3, hcClose, "Alt+F3") +
         *new TMenuItem("Clos~e~ all", cmCloseAll, kbNoKey, hcCloseAll);
}

TSubMenu& helpMenu() {
  // These commands reach `handleHelpCommand` when the help window does not take them itself.
  return *new TSubMenu("~H~elp", kbAltH, hcHelpMenu) +
         *new TMenuItem("~H~elp on help", cmHelpOnHelp, kbNoKey, hcHelpOnHelp) +
         *new TMenuItem("How ~t~o...?", cmHelpHowTo, kbNoKey, hcHelpHowTo) +
         *new TMenuItem("~I~ndex", cmHelpIndex, kbShiftF1, hcHelpIndex, "Shift+F1") +
         *new TMenuItem("~P~revious", cmHelpPrevious, kbAltF1, hcHelpPrevious, "Alt+F1");
}

}  // namespace

TMenuBar* TGapFillAp::initMenuBar(TRect r) {
  // The bottom edge of a TRect is exclusive, so a screen with rows 0 to 25 gives the bar 0 to 1,
  // the top row alone.
  r.b.y = r.a.y + 1;
  return new TMenuBar(r, fileMenu() + markMenu() + optionsMenu() + windowMenu() + helpMenu());
}

// The first range holding the current help context wins, so narrow ranges must precede wide ones:
// 2088 lies in 2088-2089 and in 2015-2096, and with the wide one first the help window would lose
// its Previous and Index items. Each item joins the definition most recently added. One with a
// null text is not drawn, yet its key still works.
TStatusDef& TGapFillAp::statusDefinitions() {
  // An exercise window whose answers use letters beyond A to Z shows the
  // key of Insert character as well; every other window keeps the room of
  // its hint, and F2 works there unshown.
  return *new TStatusDef(hcLettersExerciseWindow, hcLettersExerciseWindow) +
         *new TStatusItem("~F1~ Help", kbF1, cmHelp) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
         *new TStatusItem("~Alt-F3~ Close ", kbAltF3, cmClose) +
         *new TStatusItem("~Alt-C~ Mark current", kbAltC, cmMarkCurrent) +
         *new TStatusItem("~F2~ Letters", kbF2, cmInsertCharacter) + *new TStatusItem("~F10~ Menu", kbF10, cmMenu) +
         *new TStatusItem(nullptr, kbF1, cmHelp) + *new TStatusDef(0, 2014) +
         *new TStatusItem("~F1~ Help", kbF1, cmHelp) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
         *new TStatusItem("~Alt-F3~ Close ", kbAltF3, cmClose) +
         *new TStatusItem("~Alt-C~ Mark current", kbAltC, cmMarkCurrent) +
         *new TStatusItem("~F10~ Menu", kbF10, cmMenu) + *new TStatusItem(nullptr, kbF1, cmHelp) +
         *new TStatusItem(nullptr, kbF2, cmInsertCharacter) + *new TStatusDef(2088, 2089) +
         *new TStatusItem(nullptr, kbF10, cmMenu) + *new TStatusItem(nullptr, kbAltX, cmQuit) +
         *new TStatusItem(nullptr, kbAltF3, cmClose) + *new TStatusItem("~F1~ Help on help", kbF1, cmHelp) +
         *new TStatusItem("~Alt-F1~ Previous", kbAltF1, cmHelpPrevious) +
         *new TStatusItem("~Shift-F1~ Help Index ", kbShiftF1, cmHelpIndex) +
         // Menus and dialogs, the help window's contexts above excepted.
         *new TStatusDef(2015, 2096) + *new TStatusItem(nullptr, kbF10, cmMenu) +
         *new TStatusItem(nullptr, kbAltX, cmQuit) + *new TStatusItem(nullptr, kbAltF3, cmClose) +
         *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
         // Dialog controls added later, numbered from 2097.
         *new TStatusDef(2097, 2119) + *new TStatusItem(nullptr, kbF10, cmMenu) +
         *new TStatusItem(nullptr, kbAltX, cmQuit) + *new TStatusItem(nullptr, kbAltF3, cmClose) +
         *new TStatusItem("~F1~ Help", kbF1, cmHelp);
}

// The status line that also shows hints comes in with help.
TStatusLine* TGapFillAp::initStatusLine(TRect r) {
  // Keeps the bottom row only: with rows 0 to 25 the line spans 24 to 25.
  r.a.y = r.b.y - 1;
  return new THintStatusLine(r, statusDefinitions());
}

TDeskTop* TGapFillAp::initDeskTop(TRect r) {
  // Leaves out the rows of the menu bar and the status line: 0 to 25 becomes 1 to 24, which is 23
  // rows. If either bar grows, this must change with it.
  r.a.y++;
  r.b.y--;
  return new TPosterDeskTop(r);
}
