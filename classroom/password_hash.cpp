/*
 * Turns passwords into libsodium hash strings and checks them again; a string without the expected
 * prefix is refused before the verifier sees it.
 */
#include "classroom/password_hash.h"

#include <sodium.h>

bool startPasswordHashing() { return sodium_init() >= 0; }

std::string hashPassword(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return out;
}

bool passwordMatches(const std::string& hash, std::string_view password) {
  if (!isPasswordHash(hash)) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool isPasswordHash(std::string_view line) {
  // The library's size counts the closing zero byte, so a real hash is shorter than it.
  return line.size() < crypto_pwhash_STRBYTES && line.rfind(crypto_pwhash_STRPREFIX, 0) == 0;
}
