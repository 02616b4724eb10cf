// A small model of a VT100-descended terminal (xterm, tmux, screen, the
// Linux console), enough to replay what the screen writer sends and read
// the screen back: UTF-8 text with deferred or immediate wrapping, cursor
// addressing and motion, erasing with or without the background colour,
// inserting and deleting characters and lines,
// SGR attributes and colours, and DEC's cursor save and restore. Anything
// else it is sent is noted as not understood, so a test sees it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvplatform::termtest {

struct ModelCell {
  char32_t glyph = U' ';
  int16_t foreground = -1, background = -1;  // -1: the terminal's own
  bool bold = false, dim = false, blink = false, reverse = false, underline = false;
  friend bool operator==(const ModelCell&, const ModelCell&) = default;
};

class TerminalModel {
 public:
  // `erasesInBackground`: bce; `wrapIsDeferred`: xenl (with automatic
  // margins, which every terminal here has).
  TerminalModel(int columns, int rows, bool erasesInBackground, bool wrapIsDeferred);

  void feed(std::string_view bytes);

  const ModelCell& at(int x, int y) const { return cells_[static_cast<size_t>(y * columns_ + x)]; }
  int cursorX() const { return x_; }
  int cursorY() const { return y_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Sequences the model did not understand, and writes that would have
  // scrolled the screen; empty when all was well.
  const std::string& problems() const { return problems_; }

 private:
  void print(char32_t c);
  void control(char c);
  void escape(std::string_view& in);
  void csi(std::string_view& in);
  void sgr(const std::vector<int>& p);
  void erase(int x, int y, int count);
  void copyRow(int from, int to);
  void note(const std::string& what);

  int columns_, rows_;
  bool bce_, xenl_;
  std::vector<ModelCell> cells_;
  int x_ = 0, y_ = 0;
  bool pendingWrap_ = false;
  ModelCell pen_;
  struct Saved {
    int x = 0, y = 0;
    bool pendingWrap = false;
    ModelCell pen;
  } saved_;
  bool cursorVisible_ = true;
  std::string problems_;
};

}  // namespace tvplatform::termtest
