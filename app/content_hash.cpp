/*
 * Feeds bytes to nettle's SHA-256 through a small wrapper, from memory in one piece or from a file
 * in blocks; the same bytes give the same hash either way.
 */
#include "app/content_hash.h"

#include <nettle/sha2.h>

#include <fstream>

namespace {

class Sha256 {
 public:
  Sha256() { sha256_init(&context_); }
  void add(const void* data, std::size_t n) { sha256_update(&context_, n, static_cast<const uint8_t*>(data)); }
  ContentHash result() {
    ContentHash hash{};
    sha256_digest(&context_, hash.size(), hash.data());
    return hash;
  }

 private:
  sha256_ctx context_;
};

static_assert(SHA256_DIGEST_SIZE == std::tuple_size_v<ContentHash>);

}  // namespace

ContentHash hashBytes(std::string_view bytes) {
  Sha256 digest;
  digest.add(bytes.data(), bytes.size());
  return digest.result();
}

std::optional<ContentHash> hashFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Sha256 digest;
  char buffer[1 << 16];
  while (in) {
    // The last block is usually short: read() then sets the fail state, which ends the loop, while
    // gcount() still tells how many bytes arrived.
    in.read(buffer, sizeof buffer);
    digest.add(buffer, static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end also stops the loop, so only bad() tells a read error from a finished file.
  if (in.bad()) return std::nullopt;
  return digest.result();
}

std::string hexText(const ContentHash& hash) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : hash) {
    // High half first: 0xA7 becomes a7.
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}
