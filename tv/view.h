// A rectangle of the screen that draws itself and handles events; every
// visible thing derives from it.
#pragma once

#include "tv/command_set.h"
#include "tv/commands.h"
#include "tv/draw_buffer.h"
#include "tv/event.h"
#include "tv/object.h"
#include "tv/palette.h"
#include "tv/rect.h"
#include "tv/streams.h"
#include "tv/view_flags.h"

class TGroup;

class TView : public TObject, public TStreamable {
 public:
  // The stream record of a view: its place, size, cursor and flags. Views
  // are streamable like every framework object, though the program stores
  // none of them.
  const char* streamableName() const override { return "TView"; }
  void* read(ipstream& is) override;
  void write(opstream& os) const override;

  enum phaseType { phFocused, phPreProcess, phPostProcess };
  enum selectMode { normalSelect, enterSelect, leaveSelect };

  explicit TView(const TRect& bounds);
  ~TView() override;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  void shutDown() override;

  // Geometry.
  virtual void sizeLimits(TPoint& min, TPoint& max);
  TRect getBounds() const;
  TRect getExtent() const;
  TRect getClipRect() const;
  bool mouseInView(TPoint mouse);
  bool containsMouse(TEvent& event);
  void locate(TRect& bounds);
  virtual void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);
  virtual void calcBounds(TRect& bounds, TPoint delta);
  // The bounds `start` takes by the grow mode when the owner has grown by
  // `delta` since `start` was set.
  void calcBoundsFrom(const TRect& start, TPoint delta, TRect& bounds);
  virtual void changeBounds(const TRect& bounds);
  void growTo(int x, int y);
  void moveTo(int x, int y);
  void setBounds(const TRect& bounds);
  TPoint makeGlobal(TPoint source);
  TPoint makeLocal(TPoint source);

  virtual ushort getHelpCtx();
  virtual bool valid(ushort command);

  // Drawing.
  void hide();
  void show();
  virtual void draw();
  void drawView();
  bool exposed();
  void drawHide(TView* lastView);
  void drawShow(TView* lastView);
  void drawUnderRect(TRect& r, TView* lastView);
  void drawUnderView(bool doShadow, TView* lastView);

  virtual ushort dataSize();
  virtual void getData(void* rec);
  virtual void setData(void* rec);

  // Cursor.
  void blockCursor();
  void normalCursor();
  virtual void resetCursor();
  void setCursor(int x, int y);
  void showCursor();
  void hideCursor();
  void drawCursor();

  // Events.
  void clearEvent(TEvent& event);
  bool eventAvail();
  virtual void getEvent(TEvent& event);
  virtual void handleEvent(TEvent& event);
  virtual void putEvent(TEvent& event);
  void keyEvent(TEvent& event);
  // Reads events until one in `mask` or a button release; false on the release.
  bool mouseEvent(TEvent& event, ushort mask);

  // Commands.
  static bool commandEnabled(ushort command);
  static void disableCommands(TCommandSet& commands);
  static void enableCommands(TCommandSet& commands);
  static void disableCommand(ushort command);
  static void enableCommand(ushort command);
  static void getCommands(TCommandSet& commands);
  static void setCommands(TCommandSet& commands);
  static void setCmdState(TCommandSet& commands, bool enable);

  virtual void endModal(ushort command);
  virtual ushort execute();

  // The code page of the texts this view shows (a book's titles and
  // answers); its owner's unless it has one of its own, code page 437 at the
  // top. The framework's own glyphs (frames, scroll bars, shadows) are code
  // page 437 whatever this says.
  virtual const codec::CodePage& textPage() const;

  // Colours.
  TAttrPair getColor(ushort color);
  virtual TPalette& getPalette() const;
  virtual uchar mapColor(uchar index);

  bool getState(ushort aState) const { return (state & aState) == aState; }
  void select();
  bool focus();
  virtual void setState(ushort aState, bool enable);

  // Z-order.
  TView* nextView();
  TView* prevView();
  TView* prev();
  void makeFirst();
  void putInFrontOf(TView* target);
  TView* TopView();

  // Output, clipped to this view, its owners and the views in front of it.
  void writeBuf(int x, int y, int w, int h, const TScreenCell* buf);
  void writeBuf(int x, int y, int w, int h, const TDrawBuffer& b);
  void writeChar(int x, int y, char c, uchar color, int count);
  void writeLine(int x, int y, int w, int h, const TDrawBuffer& b);
  void writeStr(int x, int y, const char* str, uchar color);

  // Whether this view's cell p is on screen and not covered.
  bool cellExposed(TPoint p) const;

  TView* next = nullptr;
  TGroup* owner = nullptr;
  TPoint size;
  TPoint origin;
  TPoint cursor;
  ushort options = 0;
  ushort eventMask;
  ushort state;
  uchar growMode = 0;
  uchar dragMode;
  ushort helpCtx = hcNoContext;

  static bool commandSetChanged;
  static TCommandSet curCommandSet;
  static bool showMarkers;
  static uchar errorAttr;
  static TPoint shadowSize;
  static uchar shadowAttr;
  // The modal view while execView runs, else null.
  static TView* TheTopView;
  // Set when a view could not be drawn for lack of memory. Drawing happens
  // in the middle of hiding, closing and moving views, where a failure must
  // not stop the operation: the program reports it once it is idle again
  // (TProgram::idle) and draws the screen afresh.
  static bool drawOutOfMemory;

 private:
  void moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode);
  void writeCells(int x, int y, int count, const TScreenCell* cells);
};

// Sends an event to `receiver`; returns the infoPtr of the view that cleared
// it (its `this`), or null when no view handled it.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr);
