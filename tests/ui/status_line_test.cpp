// The status definitions, chosen by the help context of the focused
// view.
#include <string>

#include <functional>

#include "gap_fill_app_fixture.h"
#include "help/hint_status_line.h"
#include "tv/msg_box.h"
#include "tv/program.h"
#include "tv/status_line.h"

namespace {

using StatusLineTest = GapFillAppTest;

constexpr const char* kDesktopItems = " F1 Help  Alt-X Exit  Alt-F3 Close   Alt-C Mark current  F10 Menu ";
// An exercise window whose answers use letters beyond A to Z adds the key
// of Insert character; any other has the desktop's items.
constexpr const char* kExerciseItems = " F1 Help  Alt-X Exit  Alt-F3 Close   Alt-C Mark current  F2 Letters  F10 Menu ";
constexpr const char* kHelpWindowItems = " F1 Help on help  Alt-F1 Previous  Shift-F1 Help Index  ";
constexpr const char* kDialogItems = " F1 Help ";

struct ContextCase {
  ushort context;
  const char* items;  // null: no definition covers the context
};

TEST_F(StatusLineTest, TheHelpContextChoosesTheDefinition) {
  const ContextCase cases[] = {
      {0, kDesktopItems},    {1003, kDesktopItems},    {1004, kDesktopItems},    {1005, kExerciseItems},
      {1006, kDesktopItems}, {2014, kDesktopItems},    {2015, kDialogItems},     {2050, kDialogItems},
      {2087, kDialogItems},  {2088, kHelpWindowItems}, {2089, kHelpWindowItems}, {2090, kDialogItems},
      {2096, kDialogItems},  {2097, kDialogItems},     {2119, kDialogItems},     {2120, nullptr},
  };
  // Without a hint file the hint area says so; only the items count here.
  static_cast<THintStatusLine*>(app().statusLine)->setNotice("");
  auto* w = new TStandInWindow(TRect(0, 0, 30, 8));
  desk().insert(w);
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(c.context);
    w->helpCtx = c.context;
    h.settle();
    const std::string line = statusLine();
    if (c.items) {
      EXPECT_EQ(line.substr(0, std::string(c.items).size()), c.items);
      EXPECT_EQ(line.find_first_not_of(' ', std::string(c.items).size()), std::string::npos);
    } else {
      EXPECT_EQ(line.find_first_not_of(' '), std::string::npos);
    }
  }
}

// A message box, the error dialog and the file and directory dialogs are
// dialogs to the status line: its dialog items, none of the desktop's.
TEST_F(StatusLineTest, ModalBoxesShowTheStatusItemsOfADialog) {
  const struct {
    const char* what;
    std::function<void()> open;
  } boxes[] = {
      {"message box", [] { messageBox("Sure?", mfConfirmation | mfOKCancel); }},
      {"input box",
       [] {
         static char text[10] = "";
         inputBox("Name", "Name", text, 9);
       }},
      {"error dialog", [] { TErrorDialog::show("Broken"); }},
      {"Open Book", [] { message(TProgram::application, evCommand, cmOpenBook, nullptr); }},
      {"Change Dir", [] { message(TProgram::application, evCommand, cmChangeDir, nullptr); }},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.what);
    runInApp(box.open);
    const std::string line = statusLine();
    EXPECT_EQ(line.substr(0, std::string(kDialogItems).size()), kDialogItems) << line;
    EXPECT_EQ(line.find("Alt-C"), std::string::npos) << line;
    EXPECT_EQ(line.find("Open a book"), std::string::npos) << line;
    h.press(kbEsc);
    EXPECT_NE(statusLine().find("Alt-C"), std::string::npos) << "back on the desktop";
  }
}

TEST_F(StatusLineTest, HiddenKeysWorkInDialogContexts) {
  auto* w = new TStandInWindow(TRect(0, 0, 30, 8));
  w->helpCtx = 2040;
  desk().insert(w);
  h.settle();
  h.press(kbF10);  // hidden F10 opens the menu bar
  EXPECT_NE(statusLine().find(" F1 Help "), std::string::npos);
  h.press(kbEsc);
  h.press(kbAltX);  // hidden Alt+X quits, once the open window is agreed to close
  ASSERT_TRUE(h.contains("Quit?"));
  h.press(kbEnter);
  EXPECT_TRUE(h.finished());
}

TEST_F(StatusLineTest, AltCOnTheStatusLineSendsMarkCurrentOnlyWhileAWindowIsOpen) {
  // With no exercise window the command is disabled, and its item drawn so.
  const auto item = h.find("Alt-C");
  ASSERT_TRUE(item);
  const uint8_t disabled = h.attrAt(item->x, item->y);
  openWindow();
  const uint8_t enabled = h.attrAt(item->x, item->y);
  EXPECT_NE(disabled, enabled);
}

}  // namespace
