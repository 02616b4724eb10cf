// The Transform answer box: the question's mark and the diagram of every
// accepted wording of its transformation.
#pragma once

#include <string>

#include "views/m_dialog.h"

class Transform;
class TransformQstn;
class TTFLayoutViewer;

class TFAnswerBox : public TMDialog {
 public:
  // Characters of the question's text shown before and after the slot.
  static constexpr int contextLength = 24;

  TFAnswerBox(TransformQstn& question, const char* title);

  Transform* transform;
  TTFLayoutViewer* viewer = nullptr;

 private:
  std::string markText;
};

// "Mark: " score "/" maximum.
std::string transformMarkText(int score, int maximum);
