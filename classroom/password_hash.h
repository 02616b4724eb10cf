// Passwords are kept only as libsodium's salted Argon2id strings, and
// checked by libsodium, which compares in constant time.
#pragma once

#include <string>
#include <string_view>

// Call once before any other: false when libsodium cannot start.
bool startPasswordHashing();
// The salted hash of `password` ("$argon2id$..."); empty when out of memory.
std::string hashPassword(std::string_view password);
bool passwordMatches(const std::string& hash, std::string_view password);
// True for a line made by hashPassword.
bool isPasswordHash(std::string_view line);

// Personal passwords: at least this many bytes, at most the other.
constexpr std::size_t shortestPassword = 4;
constexpr std::size_t longestPassword = 128;
