// The subviews of a group at one moment, front to back, for walks during
// which handlers may insert, remove or destroy views. Groups hold a few
// dozen views, so the list lives on the stack: walking a group, as every
// event, draw, hide and removal does, takes no memory and so cannot fail
// when memory runs out. Only a group of more views than that takes some.
#pragma once

#include <cstddef>
#include <vector>

class TView;

class TViewSnapshot {
 public:
  static constexpr std::size_t heldInPlace = 64;

  TViewSnapshot() = default;
  TViewSnapshot(const TViewSnapshot&) = delete;
  TViewSnapshot& operator=(const TViewSnapshot&) = delete;

  void push_back(TView* v) {
    if (count_ < heldInPlace) {
      inPlace_[count_++] = v;
      return;
    }
    if (more_.empty()) more_.assign(inPlace_, inPlace_ + count_);
    more_.push_back(v);
    ++count_;
  }
  TView* const* begin() const { return count_ <= heldInPlace ? inPlace_ : more_.data(); }
  TView* const* end() const { return begin() + count_; }
  std::size_t size() const { return count_; }

 private:
  TView* inPlace_[heldInPlace];
  std::vector<TView*> more_;
  std::size_t count_ = 0;
};
