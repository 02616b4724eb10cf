// Exercise views of list exercises: typing and the editing keys go to the
// current answer slot of the current question.
#pragma once

#include <memory>

#include "exercise/list_exercise.h"
#include "views/ex_view.h"

class TListExViewBase : public TExView {
 public:
  TListExViewBase(const TRect& bounds, ListExBase* exercise, TScrollBar* hScrollBar = nullptr,
                  TScrollBar* vScrollBar = nullptr, TExIndicator* indicator = nullptr);
  ~TListExViewBase() override;

  // TExView's handling first; a key press still unhandled edits the slot.
  void handleEvent(TEvent& event) override;
  // Keeps as much of the current question in view as fits.
  void makeVisible(int mode) override;
  // Null when the exercise has no question.
  virtual ListQstnBase* currentQuestion() = 0;
  // The Insert character dialog: a character the answers use, chosen there,
  // goes into the current slot as if typed.
  void insertCharacter();

  ListExBase* listExercise;

 private:
  // The character last put in from the dialog, where it opens next time.
  uint8_t lastInserted_ = 0;

  // True when the key was one of the editing keys (or a typed character).
  bool editSlot(ListQstnBase& q, TEvent& event);
};

// One instance per exercise class: TListExView<GapFillListEx>,
// TListExView<MCExercise>, TListExView<TFExercise>.
template <class E>
class TListExView : public TListExViewBase {
 public:
  TListExView(const TRect& bounds, E* exercise, TScrollBar* hScrollBar = nullptr, TScrollBar* vScrollBar = nullptr,
              TExIndicator* indicator = nullptr)
      : TListExViewBase(bounds, exercise, hScrollBar, vScrollBar, indicator) {}

  ListQstnBase* currentQuestion() override {
    if (listExercise == nullptr || listExercise->questionCount == 0) return nullptr;
    return listExercise->questionAt(listExercise->curQuestion);
  }
  E* typedExercise() const { return static_cast<E*>(listExercise); }

  // For view factories: the exercise as an E, or null after deleting it when
  // it is of another class (the view is then built without one).
  static E* adopt(Exercise* exercise) {
    E* typed = dynamic_cast<E*>(exercise);
    if (typed == nullptr) delete exercise;
    return typed;
  }
  // For view factories: a view V that takes over the exercise. The exercise
  // is held until the memory for the view is had (a new-expression takes
  // the memory before it evaluates the arguments), so that it goes along
  // when there is none.
  template <class V>
  static TView* makeView(const TRect& bounds, Exercise* exercise) {
    std::unique_ptr<Exercise> held(exercise);
    return new V(bounds, adopt(held.release()));
  }
};
