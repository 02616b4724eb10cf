// The root group: owns the desktop, menu bar and status line, reads events
// and runs the main loop.
#pragma once

#include <cstddef>

#include "tv/desktop.h"
#include "tv/group.h"

class TStatusLine;
class TMenuBar;
class TWindow;

// Carries the three creators. It is a virtual base, so the most derived
// program class initialises it, every time: there is deliberately no default,
// so that a subclass cannot silently fall back to the plain creators.
class TProgInit {
 public:
  TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect), TDeskTop* (*cDeskTop)(TRect));

 protected:
  TStatusLine* (*createStatusLine)(TRect);
  TMenuBar* (*createMenuBar)(TRect);
  TDeskTop* (*createDeskTop)(TRect);
};

constexpr short apColor = 0;
constexpr short apBlackWhite = 1;
constexpr short apMonochrome = 2;

class TProgram : public TGroup, public virtual TProgInit {
 public:
  TProgram();
  ~TProgram() override;

  bool canMoveFocus();
  virtual ushort executeDialog(TView* dialog, void* data = nullptr);
  void getEvent(TEvent& event) override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  // Updates the status line, broadcasts command-set changes, then waits
  // (without spinning) until input arrives or eventTimeoutMs passes.
  virtual void idle();
  virtual void initScreen();
  virtual void outOfMemory();
  void putEvent(TEvent& event) override;
  virtual void run();
  virtual TWindow* insertWindow(TWindow* window);
  void setScreenMode(ushort mode);
  TView* validView(TView* p);
  void shutDown() override;
  // True while the memory reserve given up when memory last ran out cannot
  // be taken back (tv/safety_pool.h).
  virtual bool lowMemory();
  // The memory reserve the program holds for running out of memory: enough
  // to unwind and to show a message box.
  static constexpr std::size_t safetyPoolSize = 64 * 1024;
  // The terminal changed size: the program and its parts follow.
  virtual void screenResized();

  static TStatusLine* initStatusLine(TRect r);
  static TMenuBar* initMenuBar(TRect r);
  static TDeskTop* initDeskTop(TRect r);

  static TProgram* application;
  static TStatusLine* statusLine;
  static TMenuBar* menuBar;
  static TDeskTop* deskTop;
  static short appPalette;
  // The longest wait of idle() for input, in milliseconds.
  static int eventTimeoutMs;
  // The smallest layout the program keeps when the terminal gets smaller.
  static TPoint minimumSize;

 protected:
  static TEvent pending;

 private:
  static void onResize();
  static void placeCursor();
};
