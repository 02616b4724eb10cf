// Books of Gap Fill exercises for the exercise window tests, and a test
// exercise kind that shows them in the real exercise window through a plain
// list exercise view.
#pragma once

#include <string>
#include <vector>

#include "exercise/gap_fill_exercise.h"
#include "views/list_ex_view.h"

// The type name under which the test books store their exercises.
constexpr const char* uiGapFillKind = "UiGapFillKind";

class TTestListView : public TListExView<GapFillListEx> {
 public:
  TTestListView(const TRect& bounds, GapFillListEx* exercise);
  void startTimer() override;
  void showAnswers(const AnswerRef& ref) override;

  // Minutes of the countdown startTimer starts; 0 starts none.
  static unsigned countdownMinutes;
  // The text form of every answer asked to be shown, in order.
  static std::vector<std::string> shown;
};

// Book
//  ├ Verbs   three questions of one line each, four slots
//  └ Long    thirty one-slot questions
// "Verbs": 1 "He _ to school." (goes); 2 "They _ football and _ tennis."
// (play, play); 3 "She _ a book." (reads).
std::string verbsBook();
