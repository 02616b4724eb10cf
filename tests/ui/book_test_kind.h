// What the contents dialog tests open: an exercise kind with real view and
// window factories, books written to temporary files, and a small
// application that inserts the windows the dialog posts.
#pragma once

#include <string>
#include <vector>

#include "tv/application.h"

// The kind under which bookWithExercises() stores its exercises; their
// records are those of the model tests' TestExercise.
constexpr const char* uiTestKind = "UiTestKind";
// A kind the registry has never heard of.
constexpr const char* unknownKind = "NoSuchKind";

// Book
//  ├ Unit 1
//  │  ├ Ex A        (uiTestKind, title "Exercise A")
//  │  └ Ex B        (unknownKind)
//  └ Unit 2
//     └ Ex C        (uiTestKind, title "Exercise C")
std::string bookWithExercises();
// A book whose root has no children.
std::string emptyBook(const char* title);
// Writes bytes to a fresh temporary file named after the running test.
std::string writeTempFile(const std::string& bytes, const char* extension = ".BK");

// Inserts the windows posted with cmInsertWindow and records what the
// contents dialog tells it.
class TBookTestApp : public TApplication {
 public:
  TBookTestApp();
  ~TBookTestApp() override;
  void handleEvent(TEvent& event) override;
  // A timer event about once a second, as the program's application makes.
  void getEvent(TEvent& event) override;

  std::vector<void*> closing;  // infoPtr of every cmWindowClosing broadcast
  static std::vector<std::string> errors;  // messages reported by the dialog

 private:
  int32_t lastTick = 0;
};
