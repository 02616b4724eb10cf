#include "views/tf_answer_box.h"

#include "core/help_contexts.h"
#include "exercise/transform_question.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "views/tf_layout_viewer.h"

namespace {

int questionScore(const TransformQstn& question) {
  int score = 0;
  for (int i = 0; i < question.answerCount; ++i) score += question.answer(i).score;
  return score;
}

}  // namespace

std::string transformMarkText(int score, int maximum) {
  std::string text = "Mark: " + std::to_string(score) + "/" + std::to_string(maximum);
  return text.substr(0, 15);
}

TFAnswerBox::TFAnswerBox(TransformQstn& question, const char* title)
    : TMDialog(TRect(0, 0, 70, 13), title), transform(question.data.get()) {
  options |= ofCentered;
  // Its controls have no context of their own; the box's gives the status line
  // a hint that fits and F1 the topic on answer boxes.
  helpCtx = hcAnswerBoxesTopic;
  eventMask |= evBroadcast;
  markText = transformMarkText(questionScore(question), question.maxScore);
  insert(new TStaticText(TRect(2, 10, 17, 11), markText.c_str()));

  auto* across = new TScrollBar(TRect(2, 8, 67, 9));
  insert(across);
  auto* down = new TScrollBar(TRect(67, 3, 68, 8));
  insert(down);
  char before[contextLength + 1] = {};
  char after[contextLength + 1] = {};
  question.textBefore(before, contextLength, question.currentAnswer);
  question.textAfter(after, contextLength, question.currentAnswer);
  // Held until inserted: without memory for its highlight it goes.
  TObjectHolder<TTFLayoutViewer> layout(
      new TTFLayoutViewer(TRect(2, 3, 67, 8), transform, before, after, across, down));
  // The pieces the answer earned its points with, so the learner sees where
  // it left the accepted wordings.
  if (question.answerCount > 0 && question.answer(question.currentAnswer).length > 0)
    layout->highlightBlocks(question.matchedBlocks(question.currentAnswer));
  viewer = layout.release();
  insert(viewer);
  insert(new TLabel(TRect(1, 2, 17, 3), "~T~ransformation:", viewer));

  insertButton(*this, TRect(58, 10, 68, 12), "O~K~", cmOK, bfDefault, hcOKButton);
  selectNext(false);
}
