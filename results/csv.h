// Comma-separated values as RFC 4180 writes them: fields quoted when they
// hold a comma, a quote or a line break, records ended by CRLF. Reading
// takes LF line ends too and says where a record started, so that a
// damaged line can be named by its number.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace csv {

// A spreadsheet takes a cell that starts with = + - @ (or a tab or carriage
// return) for a formula; a learner's text gets a leading ' so it stays text.
std::string guarded(std::string text);
// Undoes guarded(): a ' in front of one of those characters goes.
std::string unguarded(std::string text);

// One field, quoted when it must be.
std::string field(std::string_view text);
// Appends one record of fields and the CRLF that ends it.
void appendRecord(std::string& out, const std::vector<std::string>& fields);

// Reads records one at a time from a whole file in memory.
class Reader {
 public:
  explicit Reader(std::string_view text);
  // The next record's fields; false at the end. A quoted field left open
  // at the end of the text makes the record damaged().
  bool next(std::vector<std::string>& fields);
  // The line the last record started on, from 1.
  std::size_t line() const { return recordLine_; }
  bool damaged() const { return damaged_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t currentLine_ = 1;
  std::size_t recordLine_ = 0;
  bool damaged_ = false;
};

}  // namespace csv
