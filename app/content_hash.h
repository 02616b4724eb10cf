// SHA-256 of a file's or a buffer's bytes: what names a book's kept answers
// (a changed book has another hash) and what checks an answers file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

using ContentHash = std::array<uint8_t, 32>;

ContentHash hashBytes(std::string_view bytes);
// Null when the file cannot be read.
std::optional<ContentHash> hashFile(const std::filesystem::path& path);
// 64 lower-case hexadecimal digits.
std::string hexText(const ContentHash& hash);
