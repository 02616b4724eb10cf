// Whether anything on the screen needs the once-a-second timer event just
// now. A view that takes the timer event wants it, unless it is a
// TimerClient that says it has nothing to tick (a hidden gadget, a stopped
// countdown); when nothing wants it the program sleeps until input instead
// of waking every second.
#pragma once

class TView;

class TimerClient {
 public:
  virtual bool wantsTimer() const = 0;

 protected:
  ~TimerClient() = default;
};

// `root` and the views inside it, as the timer event reaches them: a group
// whose event mask leaves the timer out (a program dialog) hides its views.
bool anyViewWantsTimer(TView& root);
