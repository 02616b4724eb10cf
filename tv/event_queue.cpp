/*
 * Turns the driver's input into TEvent records through one queue shared by mouse, keys and
 * resizes. fill() polls without waiting and applies resizes that reach the head; a mouse or key
 * entry stays there until the getter for its type takes it. A caller therefore has to ask both
 * getters, or an entry of one type holds up those behind it. When both have nothing, waitForEvent
 * presents the screen and blocks, and the button state kept from the last mouse event times double
 * clicks and auto-repeat.
 */
#include "tv/event_queue.h"

#include <algorithm>

#include "codec/cp437.h"
#include "codec/plain_forms.h"
#include "tv/cursor_visit.h"
#include "tv/platform/clock.h"
#include "tv/screen.h"

using tvplatform::InputEvent;
using tvplatform::InputType;
using tvplatform::MouseAction;

int TEventQueue::doubleDelay = 8;
int TEventQueue::repeatDelay = 8;
int TEventQueue::autoDelay = 1;
TPoint TEventQueue::mouseWhere;
uchar TEventQueue::mouseButtons = 0;
void (*TEventQueue::resizeHandler)() = nullptr;
void (*TEventQueue::beforePresent)() = nullptr;
std::deque<InputEvent> TEventQueue::input_;
int32_t TEventQueue::lastPressTick_ = 0;
TPoint TEventQueue::lastPressWhere_;
uchar TEventQueue::lastPressButtons_ = 0;
bool TEventQueue::lastWasDouble_ = false;
int32_t TEventQueue::nextAutoTick_ = 0;

void TEventQueue::reset() {
  input_.clear();
  mouseWhere = TPoint{};
  mouseButtons = 0;
  lastPressTick_ = 0;
  lastPressButtons_ = 0;
  lastWasDouble_ = false;
  nextAutoTick_ = 0;
}

bool TEventQueue::fill() {
  if (input_.empty() && tvplatform::hasDriver()) {
    InputEvent in;
    if (tvplatform::driver().waitInput(in, 0)) input_.push_back(in);
  }
  applyResizes();
  return !input_.empty();
}

void TEventQueue::applyResizes() {
  while (!input_.empty() && input_.front().type == InputType::resize) {
    auto& d = tvplatform::driver();
    // The size comes from the driver, not from the queued entry, so an entry whose size the screen
    // already has is dropped without calling the handler.
    if (d.columns() != TScreen::screenWidth || d.rows() != TScreen::screenHeight) {
      // Taken only once the screen has its new size: without the memory
      // for it, the next turn tries again.
      TScreen::resize(d.columns(), d.rows());
      // Removed before the handler runs, so a handler that reads events does not meet the same
      // resize again.
      input_.pop_front();
      if (resizeHandler) resizeHandler();
    } else {
      input_.pop_front();
      // Asked for more rows and did not get them.
      if (TScreen::screenHeight <= 25) TScreen::screenMode &= ~TScreen::smFont8x8;
    }
  }
}

void TEventQueue::convertMouse(const tvplatform::MouseInput& in, TEvent& event) {
  const int32_t now = tvplatform::clock().ticks();
  event.mouse = MouseEventType{};
  event.mouse.where = TPoint{in.x, in.y};
  event.mouse.buttons = in.buttons;
  event.mouse.controlKeyState = in.controlKeyState;
  switch (in.action) {
    case MouseAction::press: {
      event.what = evMouseDown;
      // mouseButtons still holds the state before this event: with left (0x01) held and right
      // added, 0x03 & ~0x01 leaves 0x02.
      const uchar pressed = static_cast<uchar>(in.buttons & ~mouseButtons);
      // A double click cannot be the first half of another, so four quick presses give single,
      // double, single, double. With doubleDelay 8, presses at ticks 100 and 108 pair up; at 100
      // and 109 they do not.
      const bool isDouble = !lastWasDouble_ && lastPressButtons_ == pressed && lastPressWhere_ == event.mouse.where &&
                            now - lastPressTick_ <= doubleDelay;
      lastWasDouble_ = isDouble;
      lastPressTick_ = now;
      lastPressWhere_ = event.mouse.where;
      lastPressButtons_ = pressed;
      if (isDouble) {
        event.mouse.eventFlags |= meDoubleClick;
        event.mouse.doubleClick = true;
      }
      nextAutoTick_ = now + repeatDelay;
      break;
    }
    case MouseAction::release:
      event.what = evMouseUp;
      break;
    case MouseAction::move:
      event.what = evMouseMove;
      event.mouse.eventFlags |= meMouseMoved;
      break;
    case MouseAction::wheelUp:
    case MouseAction::wheelDown:
      event.what = evMouseWheel;
      event.mouse.wheel = in.action == MouseAction::wheelUp ? mwUp : mwDown;
      break;
  }
  // Stored only now, because the press case compares with the earlier buttons.
  mouseWhere = event.mouse.where;
  mouseButtons = in.buttons;
  // Moves and releases leave a visit alone; letting go of the button that opened a box must not
  // end it.
  if (event.what & (evMouseDown | evMouseWheel)) TCursorVisit::endAny();
}

void TEventQueue::getMouseEvent(TEvent& event) {
  event.what = evNothing;
  if (fill() && input_.front().type == InputType::mouse) {
    const auto in = input_.front().mouse;
    input_.pop_front();
    convertMouse(in, event);
    return;
  }
  if (mouseButtons != 0 && tvplatform::clock().ticks() - nextAutoTick_ >= 0) {
    // Counted from now and not from the missed time, so a late poll gives one repeat instead of a
    // burst.
    nextAutoTick_ = tvplatform::clock().ticks() + autoDelay;
    event.what = evMouseAuto;
    event.mouse = MouseEventType{};
    event.mouse.where = mouseWhere;
    event.mouse.buttons = mouseButtons;
  }
}

void TEventQueue::getKeyEvent(TEvent& event) {
  event.what = evNothing;
  if (fill() && input_.front().type == InputType::key) {
    const auto key = input_.front().key;
    input_.pop_front();
    event.what = evKeyDown;
    event.keyDown.keyCode = key.keyCode;
    event.keyDown.controlKeyState = key.controlKeyState;
    event.keyDown.character = key.character;
    TCursorVisit::endAny();
  }
}

void TEventQueue::waitForEvent(int timeoutMs) {
  // Input already queued is handled first, without presenting the screen in between.
  if (!input_.empty() || !tvplatform::hasDriver()) return;
  if (beforePresent) beforePresent();
  TScreen::flush();
  if (mouseButtons != 0) {
    const int32_t ticksLeft = std::max<int32_t>(0, nextAutoTick_ - tvplatform::clock().ticks());
    const int msLeft = static_cast<int>(tvplatform::Clock::millisecondsAtTick(ticksLeft));
    // A negative timeout sets no limit, so the repeat time replaces it; otherwise the shorter
    // wins. The floor of 1 ms applies when the repeat is already due.
    timeoutMs = timeoutMs < 0 ? std::max(1, msLeft) : std::min(timeoutMs, std::max(1, msLeft));
  }
  InputEvent in;
  if (tvplatform::driver().waitInput(in, timeoutMs)) input_.push_back(in);
}

char32_t typedCharacter(const KeyDownEvent& key) {
  if (key.character != 0) return key.character;
  const uchar byte = key.charScan.charCode;
  if (byte < 0x20 || byte == 0x7F) return 0;
  return codec::cp437ToUnicode(byte);
}

std::optional<uchar> typedByte(KeyDownEvent& key, const codec::CodePage& page) {
  const char32_t typed = typedCharacter(key);
  // Keys that type nothing return with their keyCode untouched, so other views can still act on
  // them.
  if (typed == 0) return std::nullopt;
  std::optional<uint8_t> byte = page.fromUnicode(typed);
  // Romanian ș typed into a book that holds only ş (or ş into one of ș) is
  // the letter the learner meant.
  if (!byte)
    if (const char32_t twin = codec::twinLetterOf(typed)) byte = page.fromUnicode(twin);
  // The control bytes show glyphs, but typing never makes them.
  if (byte && *byte >= 0x20 && *byte != 0x7F) return *byte;
  // keyCode shares its storage with charScan, so this replaces the code page 437 byte too;
  // character keeps what was typed.
  key.keyCode = kbUntypable;
  return std::nullopt;
}

void TEvent::getMouseEvent() { TEventQueue::getMouseEvent(*this); }
void TEvent::getKeyEvent() { TEventQueue::getKeyEvent(*this); }
