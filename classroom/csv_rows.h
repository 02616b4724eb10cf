// Rows of a CSV file as RFC 4180 writes them (quoted cells, doubled quotes,
// CRLF or LF line ends), read from an untrusted file with bounds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CsvRow = std::vector<std::string>;

// Null when the text is not CSV or passes the bounds (rows, cells a row).
std::optional<std::vector<CsvRow>> csvRows(std::string_view text, std::size_t maxRows = 10000,
                                           std::size_t maxCells = 64);
// One cell as a CSV field: quoted when it needs to be, and with a leading '
// when a spreadsheet would take it for a formula.
std::string csvField(const std::string& cell);
