// The event record views receive: mouse, keyboard, commands, broadcasts and
// the program's own classes (a timer) share one struct.
#pragma once

#include <optional>

#include "codec/code_page.h"

#include "tv/keys.h"
#include "tv/rect.h"
#include "tv/types.h"

enum : ushort {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evKeyDown = 0x0010,
  evMouseWheel = 0x0020,
  evCommand = 0x0100,
  evBroadcast = 0x0200,

  evMouse = 0x002F,
  evKeyboard = 0x0010,
  evMessage = 0xFF00,

  focusedEvents = evKeyboard | evCommand,
  positionalEvents = evMouse,
};

// Mouse buttons and event flags.
enum : uchar {
  mbLeftButton = 0x01,
  mbRightButton = 0x02,
  mbMiddleButton = 0x04,

  meMouseMoved = 0x01,
  meDoubleClick = 0x02,

  mwUp = 0x01,
  mwDown = 0x02,
};

struct MouseEventType {
  TPoint where;      // global at first, made local by the view that reads it
  uchar buttons;     // buttons held
  uchar eventFlags;  // meMouseMoved, meDoubleClick
  bool doubleClick;  // the same as eventFlags & meDoubleClick
  uchar wheel;       // mwUp or mwDown for evMouseWheel
  ushort controlKeyState;
};

struct CharScanType {
  uchar charCode;
  uchar scanCode;
};

struct KeyDownEvent {
  union {
    ushort keyCode;
    CharScanType charScan;
  };
  ushort controlKeyState;
  // The typed character as a Unicode scalar (0 for keys that type nothing).
  // charScan.charCode holds it as a code page 437 byte; a character that
  // page lacks arrives as kbUntypable with the character here only.
  char32_t character;
};

// The character a key types, as a Unicode scalar: the one the terminal
// gave, or for a key made without one (a program's own, a test's) its code
// page 437 byte read as such; 0 for control keys and keys without one.
char32_t typedCharacter(const KeyDownEvent& key);

// The byte of `page` a key types, for a view whose text is in that page;
// nothing for keys that type no character. A character the page lacks
// gives nothing too, and the key becomes kbUntypable, so that no other
// view takes it for something else and the status line says why. A
// letter the page holds in another written form (Romanian ș as ş) goes in
// as that form.
std::optional<uchar> typedByte(KeyDownEvent& key, const codec::CodePage& page);

struct MessageEvent {
  ushort command;
  union {
    void* infoPtr;
    int32_t infoLong;
    ushort infoWord;
    short infoInt;
    uchar infoByte;
    char infoChar;
  };
};

struct TEvent {
  ushort what = evNothing;
  union {
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;
  };

  TEvent() : message{} { mouse = MouseEventType{}; }
  // Fill the event from the queue of the platform's input, or evNothing.
  void getMouseEvent();
  void getKeyEvent();
};

// A command event as a menu, button or key binding sends it.
inline TEvent commandEvent(ushort command, void* infoPtr = nullptr) {
  TEvent event;
  event.what = evCommand;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  return event;
}
