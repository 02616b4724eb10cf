// A framed, numbered group that can be moved, resized, zoomed and closed.
#pragma once

#include "tv/frame.h"
#include "tv/group.h"
#include "tv/scroll_bar.h"

enum : uchar {
  wfMove = 0x01,
  wfGrow = 0x02,
  wfClose = 0x04,
  wfZoom = 0x08,
};

constexpr short wnNoNumber = 0;

constexpr short wpBlueWindow = 0;
constexpr short wpCyanWindow = 1;
constexpr short wpGrayWindow = 2;

// Carries the frame creator; classes that want another frame pass their own.
class TWindowInit {
 public:
  TWindowInit();
  explicit TWindowInit(TFrame* (*cFrame)(TRect));

 protected:
  TFrame* (*createFrame)(TRect);
};

class TWindow : public TGroup, public virtual TWindowInit {
 public:
  TWindow(const TRect& bounds, const char* aTitle, short aNumber);
  ~TWindow() override;

  virtual void close();
  TPalette& getPalette() const override;
  virtual const char* getTitle(short maxSize);
  void handleEvent(TEvent& event) override;
  static TFrame* initFrame(TRect bounds);
  void setState(ushort aState, bool enable) override;
  void sizeLimits(TPoint& min, TPoint& max) override;
  // Follows the owner's size from the window's own bounds (see below) and
  // keeps at least the title bar and the close icon inside the owner.
  void calcBounds(TRect& bounds, TPoint delta) override;
  TScrollBar* standardScrollBar(ushort aOptions);
  virtual void zoom();
  void shutDown() override;
  void setTitle(const char* aTitle);

  uchar flags;
  TRect zoomRect;
  short number;
  short palette = wpBlueWindow;
  TFrame* frame = nullptr;
  const char* title = nullptr;

  static TPoint minWinSize;

 private:
  void keepPlaceToCentre(TRect& bounds, TPoint ownerSize) const;

  // The bounds the window had before its owner first resized it since it
  // was last placed otherwise, and the owner's size then. Every resize of
  // the owner starts from them, so that a window squeezed by a small
  // terminal is back at its own size once the terminal is big again.
  TRect ownBounds_;
  TPoint ownOwnerSize_;
  // What the last resize of the owner gave the window; other bounds mean it
  // was moved or sized since.
  TRect placedByOwner_;
  bool followsOwner_ = false;
};
