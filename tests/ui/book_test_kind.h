// An exercise kind with real view and window factories for the contents
// dialog tests, and a small application that inserts the windows the dialog
// posts.
#pragma once

#include <string>
#include <vector>

#include "book_files.h"
#include "tv/application.h"

// Inserts the windows posted with cmInsertWindow and records what the
// contents dialog tells it.
class TBookTestApp : public TApplication {
 public:
  TBookTestApp();
  ~TBookTestApp() override;
  void handleEvent(TEvent& event) override;
  // A timer event about once a second, as the program's application makes.
  void getEvent(TEvent& event) override;

  std::vector<void*> closing;              // infoPtr of every cmWindowClosing broadcast
  static std::vector<std::string> errors;  // messages reported by the dialog

 private:
  int32_t lastTick = 0;
};
