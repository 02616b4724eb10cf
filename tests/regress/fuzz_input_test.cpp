// Inputs that once crashed, hung or leaked in a fuzz target, fed again to
// the same target code (linked into this program in place of the fuzzer).
// Each must now run to its end; the sanitizer build checks the rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputs() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(REGRESS_INPUT_DIR))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

TEST(FuzzInputs, EveryStoredInputRunsThrough) {
  const auto files = inputs();
  ASSERT_FALSE(files.empty()) << "no inputs in " << REGRESS_INPUT_DIR;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

}  // namespace
