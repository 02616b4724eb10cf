/*
 * Runs the player in a child process on a pseudo-terminal and drives it step by step from the
 * test. In the child, SteppingDriver sits between the program and the ncurses driver; when the
 * program is about to wait with no input there, it reports the time spent and, if asked, the
 * frame, then writes the rest marker into the output. In the test, SteppedProgram sends bytes or a
 * new size, and untilRest collects the output up to that marker as one Step. The program's clock
 * is a fake one that moves only on F12.
 */
#include "support/terminal_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>

#include "app/application.h"
#include "app/error_dialog.h"
#include "platform/pty_session.h"
#include "tv/keys.h"
#include "tv/platform/fake_clock.h"
#include "tv/platform/ncurses_driver.h"
#include "tv/platform/screen_writer.h"
#include "tv/platform/shift_finder.h"
#include "tv/platform/terminal_description.h"

namespace terminal_steps {
namespace {

using tvplatform::CursorShape;
using tvplatform::InputEvent;
using tvplatform::InputType;
using tvplatform::ScreenCell;
using tvplatform::TerminalDescription;
using tvplatform::ptytest::PtyChild;
using tvplatform::ptytest::PtySession;
using Clock = std::chrono::steady_clock;

const std::string kRestMarker = tvplatform::ptytest::markerOf("rest");

// Gives one line of blank-separated fields, the cells last with 8 hex digits each: glyph 0x41 with
// attribute 0x1f becomes 0000411f.
std::string encodeFrame(const std::vector<ScreenCell>& cells, int columns, int rows, const CursorShape& c) {
  std::string s = "frame " + std::to_string(columns) + " " + std::to_string(rows) + " " + std::to_string(c.x) + " " +
                  std::to_string(c.y) + " " + (c.visible ? "1" : "0") + " " + (c.block ? "1" : "0") + " ";
  char hex[9];
  for (const ScreenCell& cell : cells) {
    std::snprintf(hex, sizeof hex, "%06x%02x", static_cast<unsigned>(cell.glyph), cell.attr);
    s += hex;
  }
  return s;
}

std::optional<Frame> decodeFrame(const std::string& line) {
  std::istringstream in(line);
  std::string word, cells;
  Frame f;
  int visible = 0, block = 0;
  if (!(in >> word >> f.columns >> f.rows >> f.cursor.x >> f.cursor.y >> visible >> block >> cells) || word != "frame")
    return std::nullopt;
  // 80 x 25 cells must give 16000 digits; a line cut short would otherwise be decoded into too few
  // cells.
  if (cells.size() != static_cast<size_t>(f.columns) * static_cast<size_t>(f.rows) * 8) return std::nullopt;
  f.cursor.visible = visible != 0;
  f.cursor.block = block != 0;
  for (size_t i = 0; i < cells.size(); i += 8)
    f.cells.push_back({static_cast<char32_t>(std::stoul(cells.substr(i, 6), nullptr, 16)),
                       static_cast<uint8_t>(std::stoi(cells.substr(i + 6, 2), nullptr, 16))});
  return f;
}

// Between the program and the terminal driver in the child: keeps the last
// frame, turns F12 into a second of the clock, and says when the program
// has done all it can (it is about to wait with no input there).
class SteppingDriver final : public tvplatform::Driver {
 public:
  SteppingDriver(tvplatform::Driver& inner, tvplatform::FakeClock& clock, PtyChild& child, bool reportFrames,
                 Clock::time_point start)
      : inner_(inner), clock_(clock), child_(child), reportFrames_(reportFrames), since_(start) {}

  int columns() const override { return inner_.columns(); }
  int rows() const override { return inner_.rows(); }
  bool hasColors() const override { return inner_.hasColors(); }
  void present(const ScreenCell* cells, int columns, int rows) override {
    inner_.present(cells, columns, rows);
    remember(cells, columns, rows);
  }
  void setCursor(int x, int y, bool visible, bool block) override {
    inner_.setCursor(x, y, visible, block);
    cursor_ = {x, y, visible, block};
  }
  void presentFrame(const ScreenCell* cells, int columns, int rows, const CursorShape& cursor) override {
    inner_.presentFrame(cells, columns, rows, cursor);
    remember(cells, columns, rows);
    cursor_ = cursor;
  }
  void requestRows(int rows) override { inner_.requestRows(rows); }
  void beep() override { inner_.beep(); }

  // Input already there is handed over without a rest, and a timeout of 0 is only a look, so
  // neither ends a step. After a rest the wait has no limit, whatever timeout the program asked
  // for.
  bool waitInput(InputEvent& event, int timeoutMs) override {
    if (take(event, 0)) return true;
    if (timeoutMs == 0) return false;
    rest();
    // The clock stands still, so only input can change anything: no
    // wake-up of the program's own can fall between two steps.
    return take(event, -1);
  }

 private:
  bool take(InputEvent& event, int timeoutMs) {
    if (!inner_.waitInput(event, timeoutMs)) return false;
    // The first event after a rest starts the measurement; later ones in the same step leave it
    // running.
    if (!since_) since_ = Clock::now();
    if (event.type == InputType::key && event.key.keyCode == kbF12) {
      clock_.advance(1000);
      return false;  // as if the wait had timed out, a second later
    }
    return true;
  }

  void remember(const ScreenCell* cells, int columns, int rows) {
    frame_.assign(cells, cells + static_cast<size_t>(columns) * static_cast<size_t>(rows));
    columns_ = columns;
    rows_ = rows;
  }

  void rest() {
    // Taken before the frame is encoded, so that the cost of reporting is not counted as the
    // program's.
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - since_.value_or(Clock::now()));
    since_.reset();
    child_.report("rest " + std::to_string(us.count()));
    if (reportFrames_) child_.report(encodeFrame(frame_, columns_, rows_, cursor_));
    // The marker goes last: the test asks for the reports once it has seen it, so they must be
    // sent by then.
    child_.mark("rest");
  }

  tvplatform::Driver& inner_;
  tvplatform::FakeClock& clock_;
  PtyChild& child_;
  bool reportFrames_;
  std::optional<Clock::time_point> since_;
  std::vector<ScreenCell> frame_;
  int columns_ = 0, rows_ = 0;
  CursorShape cursor_;
};

int runProgram(PtyChild& child, const Options& options) {
  const auto start = Clock::now();
  if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) {
    // An error ends the child without a rest marker; untilRest then fails the test and quotes the
    // report.
    child.report("error: no folder " + options.folder);
    return 1;
  }
  std::string error;
  auto terminal = tvplatform::NcursesDriver::open(error);
  if (!terminal) {
    child.report("error: " + error);
    return 1;
  }
  tvplatform::FakeClock clock;
  tvplatform::setClock(&clock);
  SteppingDriver stepping(*terminal, clock, child, options.reportFrames, start);
  tvplatform::setDriver(&stepping);
  {
    // The inner block destroys the application and the error dialog scope while driver and clock
    // are still set. Both are locals of this function, so the global pointers to them are cleared
    // before it returns.
    ErrorDialogScope errorDialog;
    auto* app = new TGapFillAp;
    app->run();
    TObject::destroy(app);
  }
  tvplatform::setDriver(nullptr);
  tvplatform::setClock(nullptr);
  return 0;
}

}  // namespace

SteppedProgram::SteppedProgram(const Options& options) : reportFrames_(options.reportFrames) {
  session_ = std::make_unique<PtySession>(options.term, options.columns, options.rows,
                                          [options](PtyChild& child) { return runProgram(child, options); });
  first_ = untilRest(Clock::now());
}

SteppedProgram::~SteppedProgram() { session_->signal(SIGTERM); }

Step SteppedProgram::type(const std::string& bytes) {
  const auto since = Clock::now();
  session_->type(bytes);
  return untilRest(since);
}

Step SteppedProgram::resize(int columns, int rows) {
  const auto since = Clock::now();
  session_->resize(columns, rows);
  return untilRest(since);
}

Step SteppedProgram::second() { return type(kNextSecond); }

Step SteppedProgram::untilRest(Clock::time_point since) {
  Step step;
  // After a failure every further step is empty, so a lost program is reported once instead of at
  // each key.
  if (failed_) return step;
  std::string output = session_->outputThrough(kRestMarker);
  // Measured in the test, so it includes the way through the terminal; step.microseconds is the
  // child's own figure, from the first event to the rest.
  step.answerMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - since).count();
  transcript_ += output;
  const std::string report = session_->nextReport();
  if (!output.ends_with(kRestMarker) || report.rfind("rest ", 0) != 0) {
    ADD_FAILURE() << "the program did not come to rest; it reports: " << report;
    failed_ = true;
    return step;
  }
  output.resize(output.size() - kRestMarker.size());
  step.output = std::move(output);
  step.microseconds = std::stoll(report.substr(5));
  if (reportFrames_) {
    auto frame = decodeFrame(session_->nextReport());
    if (!frame) {
      ADD_FAILURE() << "the program's frame report is damaged";
      failed_ = true;
      return step;
    }
    step.frame = std::move(*frame);
  }
  return step;
}

void toOpenBookDialog(SteppedProgram& program) {
  program.type("\r");
  // The literal is split because a hex escape takes every hex digit after it: written together,
  // the f would become part of the escape. ESC followed by f is what many terminals send for
  // Alt+F.
  program.type(
      "\x1b"
      "f");
  program.type("o");
}

void typeBookName(SteppedProgram& program) {
  for (char c : std::string("ENGLISH.BK")) program.type(std::string(1, c));
  program.type("\r");
}

void toExercise(SteppedProgram& program) {
  for (int i = 0; i < 3; ++i) program.type("\x1b[B");
  program.type("\r");
}

void zoom(SteppedProgram& program) { program.type("\x1b[15~"); }

namespace {

// The bytes a writer without insert and delete sends to turn `before`
// (with `moved` lines already moved, the new line blank) into `after`.
size_t plainBytes(const Frame& before, const Frame& after, const TerminalDescription& terminal,
                  const tvplatform::LineShift& moved) {
  // With these sequences empty the writer cannot shift anything and has to print changed cells
  // again, which gives the cost to compare with.
  TerminalDescription plain = terminal;
  for (std::string* s :
       {&plain.insertCharacter, &plain.insertCharacters, &plain.deleteCharacter, &plain.deleteCharacters,
        &plain.insertLine, &plain.insertLines, &plain.deleteLine, &plain.deleteLines})
    s->clear();
  std::vector<ScreenCell> shown = before.cells;
  const auto row = [&](int y) { return shown.begin() + static_cast<long>(y) * before.columns; };
  if (moved.way == tvplatform::LineShift::Way::down) {
    std::copy_backward(row(moved.from), row(moved.to), row(moved.to) + before.columns);
    std::fill(row(moved.from), row(moved.from) + before.columns, ScreenCell{});
  }
  tvplatform::ScreenWriter writer(plain);
  writer.resize(before.columns, before.rows);
  // Drawing the old screen only teaches the writer what is shown; its bytes are thrown away, and
  // the second render alone is counted.
  writer.render(shown.data(), before.columns, before.rows, before.cursor);
  writer.takePending();
  writer.render(after.cells.data(), after.columns, after.rows, after.cursor);
  return writer.pending().size();
}

}  // namespace

// Types the answer one character at a time until a shift of lines downwards shows that it wrapped.
// The program must have been started with frame reports, and the answer must not be empty, since
// its first character is typed to get the frame to start from.
LongAnswer typeLongAnswer(SteppedProgram& program, const std::string& answer, size_t fits, const std::string& term) {
  LongAnswer result;
  const auto terminal = TerminalDescription::ofType(term);
  if (!terminal) {
    ADD_FAILURE() << "terminfo does not know " << term;
    return result;
  }
  Frame before = program.type(std::string(1, answer.front())).frame;
  for (size_t i = 1; i < answer.size() && !result.wrapped; ++i) {
    const Step step = program.type(std::string(1, answer[i]));
    const Frame& after = step.frame;
    if (after.cells.size() != before.cells.size()) break;
    const size_t plain = plainBytes(before, after, *terminal, {});
    // Signed, because a step may send fewer bytes than the plain redraw: 30 against 42 counts as
    // -12.
    result.mostOverPlain =
        std::max(result.mostOverPlain, static_cast<int64_t>(step.bytes()) - static_cast<int64_t>(plain));
    const auto moved = tvplatform::findLineShift(before.cells.data(), after.cells.data(), after.columns, after.rows);
    if (moved.way == tvplatform::LineShift::Way::down) {
      result.wrapped = true;
      result.wrap = step.bytes();
      result.wrapPlain = plain;
      // The reference starts from a screen whose lines are already moved, so it leaves out the
      // bytes of the move itself.
      result.wrapReference = plainBytes(before, after, *terminal, moved);
    } else if (i >= fits) {
      result.mostInLine = std::max(result.mostInLine, step.bytes());
    }
    before = after;
  }
  return result;
}

void toPolishExercise(SteppedProgram& program) {
  toOpenBookDialog(program);
  for (char c : std::string("POLSKI.BK")) program.type(std::string(1, c));
  program.type("\r");
  for (int i = 0; i < 2; ++i) program.type("\x1b[B");
  program.type("\r");
}

namespace {

// The largest bytes and the largest time are kept separately: steps of 120 bytes in 900 µs and 80
// bytes in 1500 µs give 120 and 1500.
Most mostOf(const std::function<Step()>& step) {
  Most most;
  for (int i = 0; i < 3; ++i) {
    const Step s = step();
    most.bytes = std::max(most.bytes, s.bytes());
    most.microseconds = std::max(most.microseconds, s.microseconds);
  }
  return most;
}

}  // namespace

Most mostForTyping(SteppedProgram& program, const std::string& keys, const std::string& undo) {
  return mostOf([&] {
    // The undo is typed outside the returned step, so it is not measured; it is there to let the
    // next round start from the same text.
    Step typed = program.type(keys);
    if (!undo.empty()) program.type(undo);
    return typed;
  });
}

Most mostForSeconds(SteppedProgram& program) {
  // The first second goes unmeasured, so that what changes only then does not count.
  program.second();
  return mostOf([&] { return program.second(); });
}

}  // namespace terminal_steps
