#include "tv/msg_box.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/screen_characters.h"
#include "tv/static_text.h"

ushort messageBoxHelpCtx = hcNoContext;

namespace {

constexpr const char* titles[] = {"Warning", "Error", "Information", "Confirm"};
constexpr const char* buttonNames[] = {"~Y~es", "~N~o", "O~K~", "Cancel"};
constexpr ushort commands[] = {cmYes, cmNo, cmOK, cmCancel};
constexpr int buttonWidth = 10;
constexpr int buttonGap = 2;

std::string format(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string s(static_cast<size_t>(n), '\0');
  std::vsnprintf(s.data(), s.size() + 1, fmt, args);
  return s;
}

TGroup* modalOwner() { return TProgram::deskTop ? static_cast<TGroup*>(TProgram::deskTop) : TProgram::application; }

// The desktop's size, or the screen's before there is a desktop.
TPoint ownerSize() {
  TGroup* g = modalOwner();
  return g ? g->size : TPoint{80, 25};
}

// Columns of a message box that its text does not take: the frame and
// the margins on both sides.
constexpr int textMargin = 5;

// The columns of the longest word of a message.
int longestWord(const std::string& text) {
  int longest = 0, run = 0;
  for (char c : text) {
    // Blanks and line breaks end a word; ^C only centres its line.
    run = c == ' ' || c == '\n' || c == '\x03' ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

TRect centred(int width, int height) {
  const TPoint s = ownerSize();
  width = std::min(width, s.x);
  height = std::min(height, s.y);
  TRect r(0, 0, width, height);
  r.move((s.x - width) / 2, (s.y - height) / 2);
  return r;
}

ushort run(TDialog* dialog) {
  TGroup* g = modalOwner();
  if (!g) {
    TObject::destroy(dialog);
    return cmCancel;
  }
  ushort result = cmCancel;
  try {
    result = g->execView(dialog);
  } catch (const std::exception&) {
    TObject::destroy(dialog);  // the error is shown, the box goes
    throw;
  }
  TObject::destroy(dialog);
  return result;
}

}  // namespace

// Each part goes into the dialog as soon as it is made, and the dialog is
// destroyed should making a part fail: running out of memory here (the
// program's own "Not enough memory" box) leaks nothing.
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions, const codec::CodePage& page) {
  TObjectHolder<TDialog> dialog(new TDialog(r, titles[aOptions & 0x3]));
  dialog->helpCtx = messageBoxHelpCtx;
  dialog->setTextPage(&page);
  auto* text = new TStaticText(TRect(3, 2, dialog->size.x - 2, dialog->size.y - 3), msg);
  dialog->insert(text);
  int count = 0;
  for (int i = 0; i < 4; ++i) count += (aOptions & (0x0100 << i)) ? 1 : 0;
  int x = (dialog->size.x - (count * (buttonWidth + buttonGap) - buttonGap)) / 2;
  for (int i = 0; i < 4; ++i) {
    if (!(aOptions & (0x0100 << i))) continue;
    const int y = dialog->size.y - 3;
    dialog->insert(new TButton(TRect(x, y, x + buttonWidth, y + 2), buttonNames[i], commands[i], bfNormal));
    x += buttonWidth + buttonGap;
  }
  dialog->selectNext(false);
  text->readFirst();
  return run(dialog.release());
}

ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string msg = format(fmt, args);
  va_end(args);
  return messageBoxRect(r, msg.c_str(), aOptions);
}

ushort messageBox(const char* msg, ushort aOptions, const codec::CodePage& page) {
  const std::string text = msg ? msg : "";
  // The text has 35 columns and four rows in the usual box; a longer text
  // makes the box taller. All four buttons do not fit into 40 columns, and
  // a word no line holds (a file name, a path) would be cut in two: such a
  // box is wider, as far as the screen allows.
  int buttons = 0;
  for (int i = 0; i < 4; ++i) buttons += (aOptions & (0x0100 << i)) ? 1 : 0;
  const int wanted =
      std::max({40, buttons * (buttonWidth + buttonGap) - buttonGap + 4, longestWord(text) + textMargin});
  const int width = std::min(wanted, ownerSize().x);
  const int rows = TStaticText::wrappedLines(text, width - textMargin);
  return messageBoxRect(centred(width, std::max(9, rows + 5)), msg, aOptions, page);
}

ushort messageBoxUtf8(const std::string& text, ushort aOptions) {
  return messageBox(textInPage(text, codec::cp437()).c_str(), aOptions);
}

ushort messageBox(ushort aOptions, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string msg = format(fmt, args);
  va_end(args);
  return messageBox(msg.c_str(), aOptions);
}

ushort inputBoxRect(const TRect& bounds, const char* title, const char* aLabel, char* s, uchar limit) {
  // Held from the start: a control without memory, or an error in the
  // loop, takes the dialog along.
  TObjectHolder<TDialog> dialog(new TDialog(bounds, title));
  dialog->helpCtx = messageBoxHelpCtx;
  const int x = 4 + static_cast<int>(std::strlen(aLabel));
  auto* line = new TInputLine(TRect(x, 2, std::min(x + limit + 2, dialog->size.x - 3), 3), limit);
  dialog->insert(line);
  dialog->insert(new TLabel(TRect(2, 2, x, 3), aLabel, line));
  dialog->insert(new TButton(TRect(dialog->size.x - 24, dialog->size.y - 4, dialog->size.x - 14, dialog->size.y - 2),
                             "O~K~", cmOK, bfDefault));
  dialog->insert(new TButton(TRect(dialog->size.x - 12, dialog->size.y - 4, dialog->size.x - 2, dialog->size.y - 2),
                             "Cancel", cmCancel, bfNormal));
  dialog->selectNext(false);
  line->setText(s);
  TGroup* g = modalOwner();
  if (!g) return cmCancel;
  const ushort result = g->execView(dialog.get());
  if (result != cmCancel) line->getData(s);
  return result;
}

ushort inputBox(const char* title, const char* aLabel, char* s, uchar limit) {
  return inputBoxRect(centred(60, 8), title, aLabel, s, limit);
}
