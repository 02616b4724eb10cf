// The one dialog that shows error texts, among them the message of every
// exception that escapes an operation. It exists for the whole run.
#pragma once

#include "views/m_dialog.h"

class TButton;
class TTextViewer;

class TErrorDialog : public TMDialog {
 public:
  TErrorDialog();

  // Shows `text` (a backslash breaks the line). The text is not copied. A
  // text longer than the 24 x 4 cells of the dialog's usual size makes it
  // wider, up to 60 columns, and then taller.
  void setText(const char* text);
  // Shows the text in the instance, modally in the application; nothing
  // happens without an instance or an application.
  static void show(const char* text);

  // The instance of the run: created before the application, destroyed
  // after it.
  static TErrorDialog* instance;
  static void createInstance();
  static void destroyInstance();

  TTextViewer* textView;
  TButton* okButton;

 private:
  // Rows the text takes at `width` columns.
  int rowsAt(int width) const;
  void fitText();
};

// Holds the instance for a scope (the program's run, a test).
class ErrorDialogScope {
 public:
  ErrorDialogScope() { TErrorDialog::createInstance(); }
  ~ErrorDialogScope() { TErrorDialog::destroyInstance(); }
  ErrorDialogScope(const ErrorDialogScope&) = delete;
  ErrorDialogScope& operator=(const ErrorDialogScope&) = delete;
};
