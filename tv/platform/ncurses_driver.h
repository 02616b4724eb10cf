// The driver for a real terminal: the screen cells shown as UTF-8 through
// code page 437 by the screen writer, from the terminal's terminfo entry;
// keys, mouse and resizes decoded into the framework's input events, with
// ncursesw reading the keys and keeping the terminal's modes.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

#include "tv/platform/cell_style.h"
#include "tv/platform/driver.h"
#include "tv/platform/input_decoder.h"
#include "tv/platform/screen_writer.h"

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
  bool hasColors() const override { return writer_.depth() != ColorDepth::monochrome; }

  void present(const ScreenCell* cells, int columns, int rows) override;
  void setCursor(int x, int y, bool visible, bool block) override;
  void presentFrame(const ScreenCell* cells, int columns, int rows, const CursorShape& cursor) override;
  bool waitInput(InputEvent& event, int timeoutMs) override;
  void requestRows(int rows) override;
  void showMonochrome(bool on) override;
  void beep() override;

 private:
  NcursesDriver(screen* screen, const termios& originalModes, bool mouse, bool escapeAlt);
  void readSize();
  void writeToTerminal(std::string_view bytes) const;

  screen* screen_;
  termios originalModes_;
  bool mouse_;
  bool escapeAlt_;  // Alt asked to arrive as Esc and the key
  int columns_ = 0, rows_ = 0;
  ScreenWriter writer_;
  CursorShape cursor_;
  std::unique_ptr<RawInputSource> input_;
  std::unique_ptr<InputDecoder> decoder_;
  bool resizePending_ = false;
};

// The driver for the terminal the program runs in; null, with a message on
// standard error, when there is none it can use.
std::unique_ptr<Driver> createTerminalDriver();

}  // namespace tvplatform
