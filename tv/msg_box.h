// Small modal dialogs: a message with up to four buttons, and a one-line
// input box. They return the command that ended them.
#pragma once

#include <string>

#include "codec/code_page.h"
#include "tv/rect.h"
#include "tv/types.h"

enum : ushort {
  // The type, which gives the title.
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  // The buttons, shown in the order Yes, No, OK, Cancel.
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

// The help context of every message and input box; a program gives its
// boxes one of its own, which its status line and help then follow.
extern ushort messageBoxHelpCtx;

// Centred on the desktop, 40 x 9, taller when the text needs it and wider
// when a word of it (a file name) or the buttons need it. A text
// that quotes a book's title or answer is in the book's code page.
ushort messageBox(const char* msg, ushort aOptions, const codec::CodePage& page = codec::cp437());
ushort messageBox(ushort aOptions, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A text in UTF-8, one that names files and folders as the system has them:
// shown in code page 437, with the nearest letter where that has none.
ushort messageBoxUtf8(const std::string& text, ushort aOptions);
// `r` is in desktop coordinates.
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions, const codec::CodePage& page = codec::cp437());
ushort messageBoxRect(const TRect& r, ushort aOptions, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Edits s (at most `limit` characters, s holds limit + 1 bytes); s changes
// only when the box ends with OK.
ushort inputBox(const char* title, const char* aLabel, char* s, uchar limit);
ushort inputBoxRect(const TRect& bounds, const char* title, const char* aLabel, char* s, uchar limit);
