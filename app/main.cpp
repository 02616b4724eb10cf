// Entry point of the Orvado exercise player.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/book_preview.h"
#include "app/classroom_mode.h"
#include "app/command_line.h"
#include "app/error_dialog.h"
#include "app/open_book.h"
#include "app/player_classes.h"
#include "app/preferences.h"
#include "app/results_command.h"
#include "core/px_bounds.h"
#include "core/random.h"
#include "tv/end_request.h"
#include "tv/platform/ncurses_driver.h"
#include "tv/timing.h"
#include "views/kind_registration.h"

namespace {

// The learner's name from the preferences, for the report; none when they
// cannot be read.
std::string storedName() {
  PreferencesFile preferences;
  preferences.load();
  return preferences.values().name;
}

uint32_t timeOfDaySeed() {
  const TTimeOfDay t = tvtime::timeOfDay();
  return ((static_cast<uint32_t>(t.hours) * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

// What ended the run, written once the terminal is back to normal.
struct RunFailure {
  std::string text;
  int signal = 0;  // a signal asked the program to end
};

std::unique_ptr<RunFailure> runApplication() {
  TGapFillAp* app = nullptr;
  std::unique_ptr<RunFailure> failure;
  try {
    app = new TGapFillAp;
    app->run();
  } catch (const EndRequested& end) {
    failure = std::make_unique<RunFailure>();
    failure->signal = end.signal;
    if (!end.problem.empty()) failure->text = "orvado: your answers could not be kept: " + end.problem + ".\n";
  } catch (const std::exception& e) {
    failure = std::make_unique<RunFailure>(RunFailure{std::string("\nError: ") + e.what() + "\n"});
  } catch (const PXBounds& e) {
    failure = std::make_unique<RunFailure>(RunFailure{"\nError: " + std::string(e.text) + " (count " +
                                                      std::to_string(e.count) + ", index " + std::to_string(e.index) +
                                                      ")\n"});
  }
  try {
    TObject::destroy(app);
  } catch (const std::exception& e) {
    if (!failure) failure = std::make_unique<RunFailure>(RunFailure{std::string("\nError: ") + e.what() + "\n"});
  }
  return failure;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything reads a book: --results, and the preview of a source,
  // which reads back what it compiled.
  registerPlayerClasses();
  registerExerciseKinds();
  switch (parseCommandLine(argc, argv)) {
    case StartAction::showUsage:
      std::fputs(usageText(argv[0]).c_str(), stdout);
      return 0;
    case StartAction::showVersion:
      std::fputs(versionText, stdout);
      return 0;
    case StartAction::printResults:
      // A source is read as the player shows it, with the answers kept then.
      if (isBookSource(argv[2]) && !compileForPreview(argv[2], std::cerr)) return 1;
      return printKeptResults(argv[2], AnswerStore::standard(), stdout, stderr, storedName());
    case StartAction::badUsage:
      std::fputs(usageText(argv[0]).c_str(), stderr);
      return 2;
    case StartAction::runClassroom:
      if (const std::string problem = enterClassroomMode(); !problem.empty()) {
        std::fputs(("orvado: " + problem + "\n").c_str(), stderr);
        return 1;
      }
      break;
    case StartAction::run:
      if (argc == 2 && isBookSource(argv[1]) && !compileForPreview(argv[1], std::cerr)) return 1;
      if (argc == 2) setStartupBook(argv[1]);
      break;
  }

  seedRandomNumbers(timeOfDaySeed());
  std::unique_ptr<tvplatform::Driver> terminal = tvplatform::createTerminalDriver();
  if (!terminal) return 1;  // the driver has said why
  tvplatform::setDriver(terminal.get());
  // A closed terminal or a logout lets the answers be kept before the end.
  endrequest::deferSignals();

  std::unique_ptr<RunFailure> failure;
  {
    ErrorDialogScope errorDialog;
    failure = runApplication();
  }

  tvplatform::setDriver(nullptr);
  terminal.reset();  // the terminal is restored before anything is written to it
  if (failure) std::fputs(failure->text.c_str(), stderr);
  // Also a signal that came while the program was closing down.
  const int signal = failure && failure->signal != 0 ? failure->signal : endrequest::pending();
  if (signal != 0) endrequest::endAsSignalled(signal);
  return failure ? 1 : 0;
}
