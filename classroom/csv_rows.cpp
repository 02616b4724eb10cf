/*
 * Turns CSV text into rows one character at a time, and writes single cells back as fields. The
 * parser closes a cell at a comma and a row at a line end, and gives up with null once a bound is
 * passed or when a quote never closes.
 */
#include "classroom/csv_rows.h"

std::optional<std::vector<CsvRow>> csvRows(std::string_view text, std::size_t maxRows, std::size_t maxCells) {
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string cell;
  bool quoted = false;
  bool cellStarted = false;
  const auto endCell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
    cellStarted = false;
    return row.size() <= maxCells;
  };
  const auto endRow = [&] {
    if (!endCell()) return false;
    rows.push_back(std::move(row));
    row.clear();
    return rows.size() <= maxRows;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') cell += c;
      else if (i + 1 < text.size() && text[i + 1] == '"') cell += '"', ++i;
      else quoted = false;
      continue;
    }
    // A quote opens a quoted cell only as its first character; in ab"c it is kept as an ordinary
    // character.
    if (c == '"' && !cellStarted) {
      quoted = cellStarted = true;
    } else if (c == ',') {
      if (!endCell()) return std::nullopt;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (!endRow()) return std::nullopt;
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  if (quoted) return std::nullopt;
  // A last line without a line end still counts as a row, while a final line end adds no empty
  // one.
  if (cellStarted || !row.empty()) {
    if (!endRow()) return std::nullopt;
  }
  return rows;
}

std::string csvField(const std::string& cell) {
  std::string text = cell;
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) text = "'" + text;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}
