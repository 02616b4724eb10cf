// Multi Choice questions shuffle their choices whenever one is made or
// read. While a StoredOrder lives, the random source gives the largest
// number, which makes every step of the shuffle keep the order: the tool
// sees and writes the choices in the order the book stores them.
#pragma once

#include "core/random.h"

namespace booksource {

class StoredOrder {
 public:
  StoredOrder() : previous_(setRandomSource([] { return int16_t{randomNumberRange - 1}; })) {}
  ~StoredOrder() { setRandomSource(previous_); }
  StoredOrder(const StoredOrder&) = delete;
  StoredOrder& operator=(const StoredOrder&) = delete;

 private:
  RandomSource previous_;
};

}  // namespace booksource
