// State, option, grow-mode and drag-mode bits of views.
#pragma once

#include "tv/types.h"

// Holds the bits that views keep in their state, options, growMode and dragMode fields. A value is
// a single bit unless it joins bits of its own group, so they are combined with | and tested with
// &.
enum : ushort {
  sfVisible = 0x001,
  sfCursorVis = 0x002,
  sfCursorIns = 0x004,
  sfShadow = 0x008,
  sfActive = 0x010,
  sfSelected = 0x020,
  sfFocused = 0x040,
  sfDragging = 0x080,
  sfDisabled = 0x100,
  sfModal = 0x200,
  sfDefault = 0x400,
  sfExposed = 0x800,
};

enum : ushort {
  ofSelectable = 0x001,
  ofTopSelect = 0x002,
  ofFirstClick = 0x004,
  ofFramed = 0x008,
  ofPreProcess = 0x010,
  ofPostProcess = 0x020,
  ofBuffered = 0x040,
  ofTileable = 0x080,
  ofCenterX = 0x100,
  ofCenterY = 0x200,
  ofCentered = 0x300,
  ofValidate = 0x400,
};

enum : uchar {
  gfGrowLoX = 0x01,
  gfGrowLoY = 0x02,
  gfGrowHiX = 0x04,
  gfGrowHiY = 0x08,
  // The four edge bits together; gfGrowRel lies outside this mask.
  gfGrowAll = 0x0F,
  gfGrowRel = 0x10,
};

enum : uchar {
  dmDragMove = 0x01,
  dmDragGrow = 0x02,
  dmLimitLoX = 0x10,
  dmLimitLoY = 0x20,
  dmLimitHiX = 0x40,
  dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};
