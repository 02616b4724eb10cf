// Text drawn in a dialog: '\n' breaks a line, a line starting with the
// character 3 is centred, long lines wrap at blanks.
#pragma once

#include <string>

#include "tv/view.h"

class TStaticText : public TView {
 public:
  const char* streamableName() const override { return "TStaticText"; }
  TStaticText(const TRect& bounds, const char* aText);

  void draw() override;
  TPalette& getPalette() const override;
  // The text to draw; derived classes may compute it.
  virtual std::string getText();

  // Rows the text takes when wrapped to `width` columns, for sizing a view to it.
  static int wrappedLines(const std::string& text, int width);
  // Where the text's first character is drawn.
  TPoint firstCharacter();
  // The cursor visits the first character until the next key, so that a
  // screen reader reads the text before the control that has the focus.
  void readFirst();

 protected:
  std::string text;
};

// A static text filled in from a printf format.
class TParamText : public TStaticText {
 public:
  const char* streamableName() const override { return "TParamText"; }
  explicit TParamText(const TRect& bounds);

  std::string getText() override;
  void setText(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};
