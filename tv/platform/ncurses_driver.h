// The driver for a real terminal, on ncursesw: the screen cells shown as
// UTF-8 through code page 437, DOS colours on curses colour pairs, keys,
// mouse and resizes decoded into the framework's input events.
#pragma once

#include <termios.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tv/platform/cell_style.h"
#include "tv/platform/driver.h"
#include "tv/platform/input_decoder.h"

struct screen;

namespace tvplatform {

class NcursesDriver final : public Driver {
 public:
  // Takes over the terminal on standard input and output. Returns null and
  // sets `error` when there is no usable terminal.
  static std::unique_ptr<NcursesDriver> open(std::string& error);
  ~NcursesDriver() override;

  NcursesDriver(const NcursesDriver&) = delete;
  NcursesDriver& operator=(const NcursesDriver&) = delete;

  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  bool hasColors() const override { return depth_ != ColorDepth::monochrome; }

  void present(const ScreenCell* cells, int columns, int rows) override;
  void setCursor(int x, int y, bool visible, bool block) override;
  bool waitInput(InputEvent& event, int timeoutMs) override;
  void requestRows(int rows) override;
  void beep() override;

 private:
  struct Cursor {
    int x = 0, y = 0;
    bool visible = false, block = false;
    friend bool operator==(const Cursor&, const Cursor&) = default;
  };

  NcursesDriver(screen* screen, const termios& originalModes, ColorDepth depth, bool mouse);
  void readSize();
  void forgetShownScreen();
  void drawCell(int x, int y, ScreenCell cell);
  short pairFor(int16_t foreground, int16_t background);
  void placeCursor();
  void writeToTerminal(std::string_view bytes) const;

  screen* screen_;
  termios originalModes_;
  ColorDepth depth_;
  bool mouse_;
  int columns_ = 0, rows_ = 0;
  std::vector<ScreenCell> shown_;  // what the terminal shows, when its size is known
  int shownColumns_ = 0, shownRows_ = 0;
  std::map<int, short> pairs_;  // (foreground << 8 | background) -> pair number
  Cursor cursor_;
  std::optional<int> cursorMode_;
  std::unique_ptr<RawInputSource> input_;
  std::unique_ptr<InputDecoder> decoder_;
  bool resizePending_ = false;
};

// The driver for the terminal the program runs in; null, with a message on
// standard error, when there is none it can use.
std::unique_ptr<Driver> createTerminalDriver();

}  // namespace tvplatform
