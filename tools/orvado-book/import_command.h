// "orvado-book import": turns questions written in GIFT quiz text into a
// book source the teacher can edit, check and build.
#pragma once

#include <iosfwd>
#include <string>

namespace booksource {

// Writes the source to `outputPath` (never over the GIFT file itself or
// anything but a regular file). What was left out goes to `err` with the
// GIFT file's lines, a summary to `out`. Returns the exit status: 0
// written (warnings allowed), 1 no question could be imported or the
// source needs mending before it builds, 2 a file cannot be read or
// written.
int runImport(const std::string& giftPath, const std::string& outputPath, std::ostream& out, std::ostream& err);

}  // namespace booksource
