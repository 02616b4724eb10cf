// The set of enabled commands among 0..255; larger commands are always on.
#pragma once

#include <bitset>

#include "tv/types.h"

// Keeps one bit for each command from 0 to 255 and treats any number outside that range as
// enabled. Enabling or disabling such a number does nothing, so has(1001) is true even after
// disableCmd(1001). A new set has all bits clear, and isEmpty looks at the bits alone. The
// operators work through the same bits.
class TCommandSet {
 public:
  TCommandSet() = default;

  bool has(int cmd) const { return cmd < 0 || cmd > 255 || bits_.test(static_cast<size_t>(cmd)); }
  void enableCmd(int cmd) {
    if (cmd >= 0 && cmd <= 255) bits_.set(static_cast<size_t>(cmd));
  }
  void disableCmd(int cmd) {
    if (cmd >= 0 && cmd <= 255) bits_.reset(static_cast<size_t>(cmd));
  }
  void enableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
  // Removes from this set the commands that are in s; the rest stay as they were.
  void disableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
  void enableAll() { bits_.set(); }
  bool isEmpty() const { return bits_.none(); }

  TCommandSet& operator+=(int cmd) {
    enableCmd(cmd);
    return *this;
  }
  TCommandSet& operator-=(int cmd) {
    disableCmd(cmd);
    return *this;
  }
  TCommandSet& operator+=(const TCommandSet& s) {
    enableCmd(s);
    return *this;
  }
  TCommandSet& operator-=(const TCommandSet& s) {
    disableCmd(s);
    return *this;
  }
  TCommandSet& operator&=(const TCommandSet& s) {
    bits_ &= s.bits_;
    return *this;
  }
  TCommandSet& operator|=(const TCommandSet& s) {
    bits_ |= s.bits_;
    return *this;
  }
  friend TCommandSet operator&(TCommandSet a, const TCommandSet& b) { return a &= b; }
  friend TCommandSet operator|(TCommandSet a, const TCommandSet& b) { return a |= b; }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<256> bits_;
};
