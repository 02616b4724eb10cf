// The rules a finished book tree must keep so that the player can open every
// exercise in it: counts that agree, texts that fit their fields, settings in
// their ranges and answer graphs that end.
#pragma once

#include "booksource/book_tree.h"
#include "booksource/source_diagnostic.h"

namespace booksource {

// The rules of one node of the tree, whose texts are in `page`: its
// heading, and for an exercise its settings and questions; not its
// children.
void validateNode(const Node& node, const codec::CodePage& page, Diagnostics& errors);

// The rules of the book's root header, which keeps the book's code page in
// the words "info" sets.
void validateRootWords(const Book& book, Diagnostics& errors);

}  // namespace booksource
