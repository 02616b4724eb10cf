// The framework's standard commands. Commands 0..255 can be disabled through
// the command set; higher ones are always enabled.
#pragma once

#include "tv/types.h"

enum : ushort {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  cmDefault = 14,
  cmCut = 20,
  cmCopy = 21,
  cmPaste = 22,
  cmUndo = 23,
  cmClear = 24,
  cmTile = 25,
  cmCascade = 26,
  cmNew = 30,
  cmOpen = 31,
  cmSave = 32,
  cmSaveAs = 33,
  cmSaveAll = 34,
  cmChDir = 35,
  cmDosShell = 36,
  // 37 (close all) is left to the application, which gives it its own value.

  cmReceivedFocus = 50,
  cmReleasedFocus = 51,
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,
  cmListItemSelected = 56,
  cmRecordHistory = 60,

  cmGrabDefault = 61,
  cmReleaseDefault = 62,

  cmUpdateTitle = 523,

  // File dialogs and the change-directory dialog.
  cmFileOpen = 1001,
  cmFileReplace = 1002,
  cmFileClear = 1003,
  cmFileInit = 1004,
  cmChangeDir = 1005,
  cmRevert = 1006,
  cmFileFocused = 102,
  cmFileDoubleClicked = 103,
};

// Help contexts the framework itself uses.
constexpr ushort hcNoContext = 0;
constexpr ushort hcDragging = 1;
