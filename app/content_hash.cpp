/*
 * Computes SHA-256 with OpenSSL's EVP functions, over a buffer in one step or over a file in
 * pieces of 64 KiB, and writes a hash as text. Both hash functions drive a local DigestContext in
 * a fixed order: construct it, add bytes any number of times, then take the result once, since
 * finalising ends the digest.
 */
#include "app/content_hash.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

struct DigestContext {
  DigestContext() : ctx(EVP_MD_CTX_new()) {
    if (ctx == nullptr || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1) throw std::bad_alloc();
  }
  ~DigestContext() { EVP_MD_CTX_free(ctx); }
  DigestContext(const DigestContext&) = delete;
  DigestContext& operator=(const DigestContext&) = delete;
  void add(const void* data, std::size_t n) {
    if (EVP_DigestUpdate(ctx, data, n) != 1) throw std::bad_alloc();
  }
  ContentHash result() {
    ContentHash hash{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, hash.data(), &length) != 1 || length != hash.size()) throw std::bad_alloc();
    return hash;
  }
  EVP_MD_CTX* ctx;
};

}  // namespace

ContentHash hashBytes(std::string_view bytes) {
  DigestContext digest;
  digest.add(bytes.data(), bytes.size());
  return digest.result();
}

std::optional<ContentHash> hashFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  DigestContext digest;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and sets the fail bit, but gcount still tells how many
    // bytes arrived, so they are hashed before the loop ends. An empty file adds 0 bytes.
    digest.add(buffer, static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end sets the eof and fail bits, so only bad() tells a read error from a normal
  // end; testing `!in` would refuse every file.
  if (in.bad()) return std::nullopt;
  return digest.result();
}

std::string hexText(const ContentHash& hash) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : hash) {
    // High half first, and two digits even for small values: 0x0A gives "0a".
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}
