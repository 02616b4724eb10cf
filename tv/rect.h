// Points and rectangles in view coordinates: a is the top-left corner, b is
// one past the bottom-right corner.
#pragma once

#include <algorithm>

struct TPoint {
  int x = 0;
  int y = 0;

  TPoint& operator+=(const TPoint& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  TPoint& operator-=(const TPoint& p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
  friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

class TRect {
 public:
  TPoint a, b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

  TRect& move(int dx, int dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  TRect& grow(int dx, int dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // Keeps the common part; an empty result may have b < a, which isEmpty() reports.
  TRect& intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
  }
  TRect& Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
    return *this;
  }
  bool contains(const TPoint& p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool isEmpty() const { return a.x >= b.x || a.y >= b.y; }
  friend bool operator==(const TRect&, const TRect&) = default;
};
