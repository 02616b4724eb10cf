// The pieces of a Transform answer in an order where each comes after
// every piece that leads to it, found without recursion.
#pragma once

#include <cstddef>
#include <vector>

#include "booksource/book_tree.h"

namespace booksource {

// Shorter than the pieces when they lead round in a circle.
inline std::vector<size_t> piecesInOrder(const TransformQuestion& tf) {
  std::vector<size_t> into(tf.pieces.size(), 0), ready, order;
  for (const Piece& piece : tf.pieces)
    for (uint16_t next : piece.next) ++into[next];
  for (size_t i = 0; i < into.size(); ++i)
    if (into[i] == 0) ready.push_back(i);
  while (!ready.empty()) {
    size_t piece = ready.back();
    ready.pop_back();
    order.push_back(piece);
    for (uint16_t next : tf.pieces[piece].next)
      if (--into[next] == 0) ready.push_back(next);
  }
  return order;
}

}  // namespace booksource
