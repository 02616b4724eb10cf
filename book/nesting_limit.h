// How deep a book may nest, for the player that reads books and the tool
// that writes them alike. The book's title is the first level.
#pragma once

constexpr int maxBookLevels = 32;
